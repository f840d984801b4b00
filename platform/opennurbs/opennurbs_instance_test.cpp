// Tests of uuids, instance definitions and references, and text entities.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "opennurbs.h"

namespace {

TEST(UuidTest, CreateGivesDistinctVersion4Uuids) {
  EXPECT_TRUE(ON_UuidIsNil(ON_nil_uuid));
  std::set<std::string> seen;
  // 100 fresh uuids must be non-nil, print as 36 characters and all differ.
  for (int i = 0; i < 100; ++i) {
    ON_UUID u;
    ASSERT_TRUE(ON_CreateUuid(u));
    EXPECT_TRUE(ON_UuidIsNotNil(u));
    char text[37];
    ON_UuidToString(u, text);
    ASSERT_EQ(std::strlen(text), 36u);
    // Character 14 carries the version and character 19 the variant.
    EXPECT_EQ(text[14], '4') << text;
    EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 100u);
  const ON_UUID a = {0x12345678, 0x9abc, 0xdef0, {1, 2, 3, 4, 5, 6, 7, 8}};
  char text[37];
  // Known fields print as 8-4-4-4-12 lowercase hex groups, with Data4 split into 2 and 6 bytes.
  EXPECT_STREQ(ON_UuidToString(a, text), "12345678-9abc-def0-0102-030405060708");
  ON_UUID b = a;
  EXPECT_EQ(a, b);
  // Changing only the last Data4 byte must break equality.
  b.Data4[7] = 9;
  EXPECT_NE(a, b);
}

TEST(InstanceTest, DefinitionsAndReferences) {
  ON_ClassArray<ON_InstanceDefinition> defs;
  ON_InstanceDefinition& d = defs.AppendNew();
  EXPECT_STREQ(d.Name(), L"");
  // A new definition has an empty name and a nil uuid, so it is not valid until SetUuid.
  EXPECT_FALSE(d.IsValid());
  d.SetName(L"Bolt M8");
  ON_UUID id;
  ASSERT_TRUE(ON_CreateUuid(id));
  d.SetUuid(id);
  EXPECT_TRUE(d.IsValid());
  // Copying the array copies the name and the uuid.
  const ON_ClassArray<ON_InstanceDefinition> copy = defs;
  EXPECT_STREQ(copy[0].Name(), L"Bolt M8");
  EXPECT_EQ(copy[0].Uuid(), id);
  // A null name reads back as empty.
  d.SetName(nullptr);
  EXPECT_STREQ(d.Name(), L"");

  ON_InstanceRef ref;
  // A default reference holds the identity transform.
  EXPECT_TRUE(ref.m_xform.IsIdentity());
  EXPECT_FALSE(ref.IsValid());  // names no definition
  ref.m_instance_definition_uuid = id;
  EXPECT_TRUE(ref.IsValid());
  // One NaN entry in the transform makes the reference invalid.
  ref.m_xform.m_xform[0][3] = NAN;
  EXPECT_FALSE(ref.IsValid());
}

TEST(TextEntityTest, DefaultStateAndOwnership) {
  std::unique_ptr<ON_Geometry> g(new ON_TextEntity2());
  const auto* text = dynamic_cast<const ON_TextEntity2*>(g.get());
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->TextValue(), L"");
  EXPECT_EQ(text->Height(), 1.0);
  EXPECT_EQ(text->Plane().zaxis, ON_3dVector::ZAxis);
  // The default text is empty, so the entity is invalid even though height 1 and the world-z plane
  // are fine.
  EXPECT_FALSE(text->IsValid());
  ON_TextEntity2 t;
  t.SetTextValue(L"Tessimo");
  EXPECT_TRUE(t.IsValid());
}

}  // namespace
