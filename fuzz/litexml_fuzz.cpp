// The in-house XML tree and the profile exchange on it, driven by a
// sequence of operations read from the input: names, texts, paths and
// patterns come from the input too. After every operation the tree must
// still be a tree (each child names its parent, no cycles), and a value the
// profile wrote must read back as written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "tessel/litexml/xml.h"
#include "tessel/litexml/xmlprofile.h"
#include "fuzz/fuzz_check.h"

namespace {

// Caps the operations of one input, so a long input cannot grow the tree without limit.
constexpr int kMaxOps = 96;
// Also sizes the buffer in which WriteProfile reads its text back, so the two have to change
// together.
constexpr std::size_t kMaxText = 40;

// Turns input bytes into operations on one document. nodes_ and attrs_ hold the handles found by
// the latest walk, and the operations draw their targets from them. The input and the document are
// held by reference and must outlive the driver.
class Driver {
 public:
  Driver(FuzzedDataProvider& in, CXmlDoc& doc) : in_(in), doc_(doc) {}

  // The first Collect picks up whatever a new document already holds. Walking again after each
  // step means a broken link is caught right after the operation that caused it.
  void Run() {
    Collect();
    for (int op = 0; op < kMaxOps && in_.remaining_bytes() > 0; ++op) {
      Step();
      Collect();
    }
  }

 private:
  // Every node and attribute reachable from the top, with the tree checked
  // on the way. Handles are only used again after this walk, so that an
  // operation never receives one that a removal has freed.
  void Collect() {
    nodes_.clear();
    attrs_.clear();
    Walk(nullptr, 0);
  }
  // Recurses in document order, starting from null for the top level, so a top node has to report
  // null as its parent.
  void Walk(XmlNode parent, int depth) {
    FUZZ_CHECK(depth <= kMaxOps + 2);
    for (XmlNode n = doc_.GetFirstChild(parent); n; n = doc_.GetNextSibling(n)) {
      // A sibling chain that loops back would never end, and this count turns it into a failed
      // check. The attribute loop has the same guard.
      FUZZ_CHECK(nodes_.size() < 100000);
      FUZZ_CHECK(doc_.GetParent(n) == parent);
      FUZZ_CHECK(doc_.GetNodeName(n) != nullptr);
      nodes_.push_back(n);
      for (XmlAttr a = doc_.GetFirstAttrib(n); a; a = doc_.GetNextAttrib(a)) {
        FUZZ_CHECK(attrs_.size() < 100000);
        FUZZ_CHECK(doc_.GetAttribName(a) != nullptr && doc_.GetAttribValue(a) != nullptr);
        attrs_.push_back(a);
      }
      Walk(n, depth + 1);
    }
  }

  // Texts end at their first zero byte, as the operations read them.
  std::string Text() { return in_.ConsumeRandomLengthString(kMaxText).c_str(); }
  // A name: usually one of a few, so that searches find something.
  std::string Name() {
    // The same draw supplies names, search names and patterns, hence the entries that differ only
    // in case, those with * or ?, and the empty one.
    static const char* const kNames[] = {"ROOT", "a", "A", "item", "Item", "SysSet", "x*", "?", "", "abcdefghijklmnopq"};
    if (in_.ConsumeBool()) return kNames[in_.ConsumeIntegralInRange<std::size_t>(0, std::size(kNames) - 1)];
    return Text();
  }
  // One index past the list stands for null: with 3 nodes the draw is 0 to 3, and 3 gives null.
  // Even with allowNull false the result is null when the tree is empty, so every operation may
  // receive a null node.
  XmlNode Node(bool allowNull = true) {
    const std::size_t n = nodes_.size() + (allowNull ? 1 : 0);
    if (n == 0) return nullptr;
    const std::size_t i = in_.ConsumeIntegralInRange<std::size_t>(0, n - 1);
    return i < nodes_.size() ? nodes_[i] : nullptr;
  }
  XmlAttr Attr() {
    // With an empty list, size() - 1 would wrap to the largest size_t and the index would run
    // outside the vector.
    if (attrs_.empty()) return nullptr;
    return attrs_[in_.ConsumeIntegralInRange<std::size_t>(0, attrs_.size() - 1)];
  }
  int Type() { return in_.ConsumeIntegralInRange<int>(-1, 7); }
  // 0 to 31 covers every combination of the five lowest bits.
  int Flags() { return in_.ConsumeIntegralInRange<int>(0, 31); }

  // Performs one operation. Handles are refreshed only by the Collect that follows, so a case that
  // removes something must not use a drawn handle afterwards; the removing cases here each make a
  // single call.
  void Step() {
    switch (in_.ConsumeIntegralInRange<int>(0, 24)) {
      case 0: {
        const std::string name = Name();
        XmlNode parent = Node();
        // The second node is drawn on its own, so it need not be a child of the first.
        doc_.InsertNode(parent, Node(), name.c_str(), in_.ConsumeIntegralInRange<int>(-1, 48), Type());
        break;
      }
      case 1: {
        const std::string name = Name();
        doc_.AddElement(Node(), name.c_str(), Type(), Flags());
        break;
      }
      case 2: {
        const std::string path = Text();
        doc_.CreatePathFromTop(path.c_str(), Type(), Flags());
        break;
      }
      case 3: {
        const std::string path = Text();
        XmlNode found = doc_.FindPathFromTop(path.c_str());
        if (found) FUZZ_CHECK(doc_.GetNodeName(found) != nullptr);
        break;
      }
      case 4: {
        const std::string name = Name(), attr = Name(), value = Text();
        doc_.RemoveChildrenByAttrib(Node(), name.c_str(), attr.c_str(), value.c_str());
        break;
      }
      case 5: {
        const std::string name = Name();
        doc_.RemoveChildren(Node(), name.c_str());
        break;
      }
      case 6:
        // One draw in 16 passes kXmlAllNodes instead of a handle, so most removals take a single
        // node and leave a tree to work on.
        doc_.RemoveNode(in_.ConsumeIntegralInRange<int>(0, 15) == 0 ? kXmlAllNodes : Node(false));
        break;
      case 7: {
        const std::string text = Text();
        doc_.SetNodeText(Node(false), text.c_str());
        break;
      }
      case 8:
        doc_.SetNodeType(Node(false), Type());
        break;
      case 9: {
        const std::string name = Name();
        XmlNode n = Node(false);
        const char* value = doc_.GetAttribValueByName(n, name.c_str());
        XmlAttr a = doc_.FindAttrib(n, name.c_str());
        // Both lookups must agree on whether the attribute exists, for a null node as well.
        FUZZ_CHECK((value == nullptr) == (a == nullptr));
        break;
      }
      case 10: {
        XmlNode n = Node(false);
        // n is tested first, so a null node neither uses up an input byte nor reaches
        // GetFirstAttrib.
        doc_.NewAttrib(n, n && in_.ConsumeBool() ? doc_.GetFirstAttrib(n) : nullptr);
        break;
      }
      case 11: {
        const std::string name = Name();
        doc_.AddAttrib(Node(false), name.c_str());
        break;
      }
      case 12: {
        const std::string name = Name(), value = Text();
        XmlNode n = Node(false);
        // Only a write that reports success under a non-empty name has to read back. Text() has
        // already cut the value at its first zero byte, so strcmp compares all of it.
        if (doc_.SetAttrib(n, name.c_str(), value.c_str()) && !name.empty()) {
          const char* back = doc_.GetAttribValueByName(n, name.c_str());
          FUZZ_CHECK(back != nullptr && std::strcmp(back, value.c_str()) == 0);
        }
        break;
      }
      case 13: {
        const std::string name = Name(), value = Text();
        doc_.SetAttribNameValue(Attr(), name.c_str(), value.c_str());
        break;
      }
      case 14: {
        const std::string name = Name();
        doc_.RemoveAttrib(Node(false), name.c_str());
        break;
      }
      case 15:
        doc_.RemoveAllAttribs(Node(false));
        break;
      case 16:
        doc_.RemoveNodeKeepChildren(Node(false));
        break;
      case 17: {
        const std::string name = Name();
        doc_.SetNodeName(Node(false), name.c_str());
        break;
      }
      case 18: {
        const std::string name = Name();
        doc_.SetAttribName(Attr(), name.c_str());
        break;
      }
      case 19: {
        const std::string value = Text();
        doc_.SetAttribValue(Attr(), value.c_str());
        break;
      }
      case 20:
        doc_.RemoveAll();
        break;
      case 21:
        doc_.ClearNode(Node(false));
        break;
      case 22: {
        const std::string path = Text();
        doc_.CreatePath(Node(), path.c_str(), Type(), Flags());
        // This draws its own start node, so the path may be searched for under a different node
        // than the one it was created under. The nodes just created are not in nodes_ yet.
        doc_.FindPath(Node(), path.c_str());
        break;
      }
      case 23:
        ReadProfile();
        break;
      case 24:
        WriteProfile();
        break;
    }
  }

  // Every typed read of one key of one section, and an enumeration.
  void ReadProfile() {
    CXmlProfile px(&doc_, TRUE, in_.ConsumeIntegralInRange<int>(0, 3));
    const std::string path = Text(), key = Name(), pattern = Name();
    CXmlSection s = px.GetSection(path.c_str(), in_.ConsumeIntegralInRange<int>(0, 3));
    // Random paths seldom name an existing section, and the root section lets the reads below run
    // anyway.
    if (!s.IsValid()) s = px.GetRootSection();
    char buffer[64];
    const int size = in_.ConsumeIntegralInRange<int>(0, sizeof buffer);
    // Filling the buffer with a non-zero byte means that a terminator found within size bytes was
    // put there by ReadString. With size 3, for example, the default "def" does not fit whole and
    // must still end inside the 3 bytes.
    std::memset(buffer, 'z', sizeof buffer);
    s.ReadString(key.c_str(), buffer, size, "def");
    if (size > 0) FUZZ_CHECK(std::memchr(buffer, '\0', static_cast<std::size_t>(size)) != nullptr);
    signed char b;
    SHORT sh;
    USHORT us;
    LONG l;
    ULONG ul;
    BOOL bo;
    float fl;
    double d;
    // The values read are not compared with anything; these calls only have to survive whatever
    // key and stored text they meet.
    s.ReadByte(key.c_str(), &b, 1);
    s.ReadShort(key.c_str(), &sh, 1);
    s.ReadUShort(key.c_str(), &us, 1);
    s.ReadLong(key.c_str(), &l, 1);
    s.ReadULong(key.c_str(), &ul, 1);
    s.ReadBool(key.c_str(), &bo, TRUE);
    s.ReadFloat(key.c_str(), &fl, 1);
    s.ReadDouble(key.c_str(), &d, 1);
    s.ReadLongF(in_.ConsumeIntegral<int>(), &l, 1);
    s.ReadStringF(in_.ConsumeIntegral<int>(), buffer, size, "");
    s.ReadLongVal(key.c_str(), pattern.c_str(), &l, 1);
    s.ReadBoolVal(key.c_str(), pattern.c_str(), &bo, FALSE);
    s.ReadStringVal(key.c_str(), pattern.c_str(), buffer, size, "");
    s.ReadBoolAt(key.c_str(), in_.ConsumeBool() ? nullptr : pattern.c_str(), &bo, FALSE);
    CXmlSectionEnum list = s.EnumSections(pattern.c_str(), -1);
    int seen = 0;
    // The bound stops a walk that yields too many nodes. With a count of 2, the loop ends at the
    // latest with seen at 3, and the check below then fails instead of the loop running on.
    for (XmlNode pos = list.FindFirst(); pos && seen <= list.GetCount(); ++seen) list.FindNext(pos);
    // An empty pattern counts every child but walks only unnamed ones.
    if (!pattern.empty()) FUZZ_CHECK(seen == list.GetCount());
  }

  // Writes of every type, each read back.
  void WriteProfile() {
    CXmlProfile px(&doc_, FALSE);
    const std::string path = Text(), key = Name();
    CXmlSection s = px.GetSection(path.c_str());
    if (!s.IsValid() || key.empty()) return;
    // Half the draws only enumerate, through a profile opened with FALSE rather than the TRUE of
    // ReadProfile, and write nothing.
    if (in_.ConsumeBool()) {
      CXmlSectionEnum list = s.EnumSections(key.c_str(), in_.ConsumeIntegralInRange<int>(0, 4));
      (void)list.GetCount();
      return;
    }
    const LONG l = in_.ConsumeIntegral<LONG>();
    const ULONG ul = in_.ConsumeIntegral<ULONG>();
    const SHORT sh = in_.ConsumeIntegral<SHORT>();
    const BOOL bo = in_.ConsumeBool() ? TRUE : FALSE;
    const std::string text = Text();
    CXmlProfile reader(&doc_, TRUE);
    // The reader's section sits on the very element that s writes to, so the read-back does not
    // depend on resolving the path again.
    CXmlSection r(&reader, s.GetElement());
    LONG lb = 0;
    ULONG ulb = 0;
    SHORT shb = 0;
    BOOL bob = 0;
    // Holds the longest text, 40 bytes, plus its terminator, so a mismatch cannot come from
    // truncation here.
    char buffer[kMaxText + 1];
    // All the writes go to the same key, so each value must be read back before the next write
    // replaces it. A write that reports failure is not checked.
    if (s.WriteLong(key.c_str(), l)) FUZZ_CHECK(r.ReadLong(key.c_str(), &lb, 0) && lb == l);
    if (s.WriteULong(key.c_str(), ul)) FUZZ_CHECK(r.ReadULong(key.c_str(), &ulb, 0) && ulb == ul);
    if (s.WriteShort(key.c_str(), sh)) FUZZ_CHECK(r.ReadShort(key.c_str(), &shb, 0) && shb == sh);
    // The default is the opposite of the value written, so a read that falls back to it cannot
    // pass for a success.
    if (s.WriteBool(key.c_str(), bo)) FUZZ_CHECK(r.ReadBool(key.c_str(), &bob, !bo) && bob == bo);
    if (s.WriteString(key.c_str(), text.c_str()))
      FUZZ_CHECK(r.ReadString(key.c_str(), buffer, sizeof buffer, "") && std::strcmp(buffer, text.c_str()) == 0);
    // The floating-point writes and the default mark are only carried out, with no comparison; the
    // walk after this step still checks the tree they leave.
    s.WriteDouble(key.c_str(), in_.ConsumeFloatingPoint<double>());
    s.WriteFloat(key.c_str(), in_.ConsumeFloatingPoint<float>());
    s.WriteDefaultMark(key.c_str());
  }

  FuzzedDataProvider& in_;
  CXmlDoc& doc_;
  // Valid only until an operation changes the tree; Collect empties and refills both lists.
  std::vector<XmlNode> nodes_;
  std::vector<XmlAttr> attrs_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  // The name may be up to 8 bytes longer than XML_MAX_ROOT_NAME, so the constructor also meets
  // names over that length.
  const std::string rootName = in.ConsumeRandomLengthString(XML_MAX_ROOT_NAME + 8);
  CXmlDoc doc(rootName.c_str());
  Driver(in, doc).Run();
  return 0;
}
