// SimViewFrames: the host's frames for the add-in's views.
//
// The host embeds a feature's view (a modeless child dialog) in a frame of
// its own. Open() runs the feature with a new top-level frame as the view's
// parent, sizes the frame to the view, shows both and makes the view the
// active one, so that a scenario addresses the view's controls by the
// frame's caption (the feature's title). The user's close box on a frame, or
// Close(), ends the view as the host does: Destroy() on the view (which
// deletes it), then the frame goes and the port forgets the feature.
// The destructor closes every frame still open; call it (or CloseAll())
// before the add-in is unloaded.
//
// Threads: the user-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/feature.h"
#include "platform/base/types.h"

namespace hostsim {

class SimPort;
class SimHostWindows;
class SimHostApp;

class SimViewFrames {
 public:
  // windows may be null: then no view is made the active one.
  SimViewFrames(SimPort& port, SimHostWindows* windows);
  ~SimViewFrames();
  SimViewFrames(const SimViewFrames&) = delete;
  SimViewFrames& operator=(const SimViewFrames&) = delete;

  // The frame holding the feature's view (an open one is brought to the
  // top); null with *why when the feature is no view or made none.
  HWND Open(const std::string& featureId, std::string* why);
  // Ends the view in frame; false when frame is none of ours.
  bool Close(HWND frame);
  void CloseAll();

  IFeatureForMainView* ViewIn(HWND frame) const;
  HWND FrameOf(const std::string& featureId) const;

  // For the frame's window procedure.
  struct Frame {
    SimViewFrames* owner = nullptr;
    std::string featureId;
    HWND frame = nullptr;
    IFeatureForMainView* view = nullptr;
  };

 private:
  Frame* Find(HWND frame) const;

  SimPort& port_;
  SimHostWindows* windows_;
  // The host's application object, when this thread had none.
  std::unique_ptr<SimHostApp> app_;
  std::vector<std::unique_ptr<Frame>> frames_;
};

}  // namespace hostsim
