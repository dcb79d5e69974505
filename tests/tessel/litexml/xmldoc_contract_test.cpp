#include "tests/tessel/litexml/xmldoc_contract.h"

#include <memory>

namespace {

struct InMemoryDoc {
  CLiteXml* Doc() { return &doc; }
  CXmlDoc doc{"ROOT", 936};
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(InMemory, XmlDocContract, ::testing::Types<InMemoryDoc>);
