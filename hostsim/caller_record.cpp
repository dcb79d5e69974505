/*
 * Puts a recording layer between callers and service objects. Wrap finds or creates the Recorder
 * kept under a name, points it at the current object and returns it as a plain IHelper. A call on
 * it runs on the real object first; the result then goes through Recorder::Note to
 * CallerRecord::Note, which adds the caller's name from the thread-local t_caller and appends an
 * entry to a bounded queue. Scope sets and restores that name, so it has to be in place before the
 * call is made.
 */
#include "hostsim/caller_record.h"

#include <atomic>
#include <utility>

namespace hostsim {

namespace {

// One copy per thread, so reading it takes no lock. A new thread starts at "unnamed" and does not
// inherit the name of the thread that started it.
thread_local std::string t_caller = "unnamed";

}  // namespace

// The exchange installs the new name and keeps the old one in a single step. With scope A around
// scope B the name goes unnamed, A, B, then back to A and unnamed, which holds only if scopes end
// in reverse order on the thread that opened them.
CallerRecord::Scope::Scope(std::string caller) : previous_(std::exchange(t_caller, std::move(caller))) {}

CallerRecord::Scope::~Scope() { t_caller = std::move(previous_); }

std::string CallerRecord::CurrentCaller() { return t_caller; }

// Passes every slot on to the object and notes the call. Slots 0 and 4
// answer the stand-in where the object answers itself, so that a caller
// who asks the interface for itself stays on the record.
class CallerRecord::Recorder final : public IHelper {
 public:
  Recorder(CallerRecord& record, std::string name) : record_(record), name_(std::move(name)) {}
  // Pointers handed out earlier stay valid and reach the new target too. The store is atomic
  // because calls on other threads read target_ without the record's lock.
  void Follow(IHelper* target) { target_ = target; }

  IHelper* QueryThis() override {
    IHelper* self = target_.load()->QueryThis();
    Note(0, reinterpret_cast<INT_PTR>(self));
    return self == target_.load() ? this : self;
  }
  IFeatureEntry* GetFeatureEntry() override {
    IFeatureEntry* e = target_.load()->GetFeatureEntry();
    Note(1, reinterpret_cast<INT_PTR>(e));
    return e;
  }
  void SetFeatureEntry(IFeatureEntry* entry) override {
    target_.load()->SetFeatureEntry(entry);
    Note(2, 0);
  }
  void Release() override {
    target_.load()->Release();
    Note(3, 0);
  }
  void* QueryObject(int which) override {
    void* o = target_.load()->QueryObject(which);
    Note(4, reinterpret_cast<INT_PTR>(o));
    // The cast to IHelper* comes first so that the void* carries the interface's address, which is
    // what a caller will cast it back to.
    return o == static_cast<void*>(target_.load()) ? static_cast<IHelper*>(this) : o;
  }
  BOOL Initialise() override { return static_cast<BOOL>(Note(5, target_.load()->Initialise())); }
  void Reserved6() override {
    target_.load()->Reserved6();
    Note(6, 0);
  }
  void Reserved7() override {
    target_.load()->Reserved7();
    Note(7, 0);
  }
  INT_PTR Slot8(INT_PTR a) override { return Note(8, target_.load()->Slot8(a)); }
  INT_PTR Slot9(INT_PTR a) override { return Note(9, target_.load()->Slot9(a)); }
  INT_PTR Slot10(INT_PTR a) override { return Note(10, target_.load()->Slot10(a)); }
  INT_PTR Slot11(INT_PTR a) override { return Note(11, target_.load()->Slot11(a)); }
  INT_PTR Slot12(INT_PTR a) override { return Note(12, target_.load()->Slot12(a)); }
  INT_PTR Slot13(INT_PTR a) override { return Note(13, target_.load()->Slot13(a)); }
  INT_PTR Slot14(INT_PTR a) override { return Note(14, target_.load()->Slot14(a)); }
  INT_PTR Slot15(INT_PTR a) override { return Note(15, target_.load()->Slot15(a)); }
  INT_PTR Slot16(INT_PTR a) override { return Note(16, target_.load()->Slot16(a)); }
  INT_PTR Slot17(INT_PTR a) override { return Note(17, target_.load()->Slot17(a)); }
  INT_PTR Slot18(INT_PTR a) override { return Note(18, target_.load()->Slot18(a)); }
  INT_PTR Slot19(INT_PTR a) override { return Note(19, target_.load()->Slot19(a)); }
  INT_PTR Slot20(INT_PTR a) override { return Note(20, target_.load()->Slot20(a)); }
  INT_PTR Slot21(INT_PTR a) override { return Note(21, target_.load()->Slot21(a)); }
  INT_PTR Slot22(INT_PTR a) override { return Note(22, target_.load()->Slot22(a)); }
  INT_PTR Slot23(INT_PTR a, INT_PTR b) override { return Note(23, target_.load()->Slot23(a, b)); }
  INT_PTR Slot24(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, INT_PTR e) override {
    return Note(24, target_.load()->Slot24(a, b, c, d, e));
  }
  INT_PTR CallService(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, INT_PTR e) override {
    return Note(25, target_.load()->CallService(a, b, c, d, e));
  }
  INT_PTR CallService26(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, INT_PTR e) override {
    return Note(26, target_.load()->CallService26(a, b, c, d, e));
  }
  INT_PTR CallService27(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, INT_PTR e) override {
    return Note(27, target_.load()->CallService27(a, b, c, d, e));
  }
  INT_PTR CallService28(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, INT_PTR e) override {
    return Note(28, target_.load()->CallService28(a, b, c, d, e));
  }
  INT_PTR CallService29(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, INT_PTR e) override {
    return Note(29, target_.load()->CallService29(a, b, c, d, e));
  }
  INT_PTR CallService30(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, INT_PTR e) override {
    return Note(30, target_.load()->CallService30(a, b, c, d, e));
  }
  INT_PTR CallService31(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, INT_PTR e) override {
    return Note(31, target_.load()->CallService31(a, b, c, d, e));
  }
  INT_PTR CallService32(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, INT_PTR e) override {
    return Note(32, target_.load()->CallService32(a, b, c, d, e));
  }
  INT_PTR CallService33(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, INT_PTR e) override {
    return Note(33, target_.load()->CallService33(a, b, c, d, e));
  }
  INT_PTR CallService34(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, INT_PTR e) override {
    return Note(34, target_.load()->CallService34(a, b, c, d, e));
  }
  INT_PTR CallService35(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, INT_PTR e) override {
    return Note(35, target_.load()->CallService35(a, b, c, d, e));
  }

 private:
  // Hands the result back so that a forwarding method can record and return in one expression.
  INT_PTR Note(int slot, INT_PTR result) {
    record_.Note(name_, slot, result);
    return result;
  }

  CallerRecord& record_;
  const std::string name_;
  // Null until Follow runs; Wrap calls it before giving the pointer out, so no caller meets the
  // null.
  std::atomic<IHelper*> target_{nullptr};
};

CallerRecord::CallerRecord() = default;
// Defined here, where Recorder is a complete type, because destroying the map of unique_ptr needs
// its destructor.
CallerRecord::~CallerRecord() = default;

void CallerRecord::SetRecording(bool on) {
  std::lock_guard lk(mu_);
  recording_ = on;
}

bool CallerRecord::Recording() const {
  std::lock_guard lk(mu_);
  return recording_;
}

IHelper* CallerRecord::Wrap(const std::string& name, IHelper* helper) {
  if (!helper) return nullptr;
  std::lock_guard lk(mu_);
  if (!recording_) return helper;
  std::unique_ptr<Recorder>& r = recorders_[name];
  if (!r) r = std::make_unique<Recorder>(*this, name);
  r->Follow(helper);
  return r.get();
}

std::vector<CallerRecord::Entry> CallerRecord::Entries() const {
  std::lock_guard lk(mu_);
  return {entries_.begin(), entries_.end()};
}

long long CallerRecord::Dropped() const {
  std::lock_guard lk(mu_);
  return dropped_;
}

void CallerRecord::Clear() {
  std::lock_guard lk(mu_);
  entries_.clear();
  dropped_ = 0;
}

void CallerRecord::Note(const std::string& helper, int slot, INT_PTR result) {
  // Read before locking, as the name belongs to the calling thread and copying it needs no guard.
  std::string caller = CurrentCaller();
  std::lock_guard lk(mu_);
  entries_.push_back({std::move(caller), helper, slot, result});
  // Entry 10001 pushes out the oldest one and raises dropped_ to 1, so kept plus dropped equals
  // the calls noted since the last Clear.
  if (entries_.size() > kKept) {
    entries_.pop_front();
    ++dropped_;
  }
}

}  // namespace hostsim
