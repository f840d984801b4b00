// Every entry of the kind list (host/dxf/kinds/all_kinds.cpp) saved and read
// back through its samples (dxf_kind_samples.h): in memory, through a file
// into a drawing and saved again, with the file's extents; and the list's
// own rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <set>
#include <string>

#include "database_content.h"
#include "document_reader.h"
#include "document_writer.h"
#include "dxf/dxf_file.h"
#include "dxf_kind_samples.h"
#include "dxf_test_util.h"
#include "entity_kinds.h"
#include "group_reader.h"

namespace dxf {

// Test names and messages show a kind by its names (found by argument-
// dependent lookup, hence outside the anonymous namespace).
void PrintTo(const EntityKind* kind, std::ostream* os) {
    *os << kind->dxf_name;
    if (kind->class_name) *os << " " << ToUtf8(kind->class_name);
}

namespace {

using dxf_test::Describe;
using dxf_test::HeaderPoint;
using dxf_test::KindSample;

// The samples that go through kind: those of its class, or for a reader
// only, those of every kind that writes its DXF name.
std::vector<const KindSample*> SamplesOf(const EntityKind* kind) {
    std::vector<const KindSample*> samples;
    for (const KindSample& s : dxf_test::KindSamples()) {
        const EntityKind* writer = FindKindByClass(s.class_name);
        if (writer == kind ||
            (!kind->class_name && writer && std::string(writer->dxf_name) == kind->dxf_name))
            samples.push_back(&s);
    }
    return samples;
}

std::string Write(const Content& c) {
    StringSink sink;
    GroupWriter w(&sink);
    EXPECT_TRUE(WriteDocument(c, w));
    return sink.text;
}

// The point that follows header variable "name" in a file.
std::string Snapshot(AcDbDatabase* db) {
    Content c;
    std::wstring error;
    EXPECT_EQ(Acad::eOk, CollectContent(db, &c, &error)) << ToUtf8(error);
    return Describe(c);
}

class DxfKindTest : public testing::TestWithParam<const EntityKind*> {
protected:
    dxf_test::TempDir dir_;
};

TEST_P(DxfKindTest, SamplesSaveAndReadBackTheSame) {
    const EntityKind* kind = GetParam();
    const std::vector<const KindSample*> samples = SamplesOf(kind);
    ASSERT_FALSE(samples.empty()) << kind->dxf_name << ": add a sample to dxf_kind_samples.h";
    for (const KindSample* s : samples) {
        const std::string name = ToUtf8(s->class_name);
        AcDbDatabase db;
        dxf_test::Append(&db, s->make(&db), L"0", dxf_test::Index(3));
        Content c;
        std::wstring error;
        ASSERT_EQ(Acad::eOk, CollectContent(&db, &c, &error)) << name << ": " << ToUtf8(error);
        // The sample comes last, after the entities of the blocks it names.
        ASSERT_EQ(1, std::count_if(c.entities.begin(), c.entities.end(),
                                   [](const Entity& e) { return e.owner < 0; }))
            << name;
        EXPECT_EQ(FindKindByClass(s->class_name), c.entities.back().kind) << name;

        // In memory: the written document parses into the same content.
        const std::string text = Write(c);
        Content back;
        ParseResult r = ParseDocument(text, &back);
        ASSERT_TRUE(r.ok()) << name << ": " << r.message;
        EXPECT_EQ(Describe(c), Describe(back)) << name;

        // The file's extents are the sample's box.
        double min[3], max[3];
        HeaderPoint(text, "$EXTMIN", min);
        HeaderPoint(text, "$EXTMAX", max);
        for (int k = 0; k < 3; ++k) {
            EXPECT_DOUBLE_EQ(s->min[k], min[k]) << name << " axis " << k;
            EXPECT_DOUBLE_EQ(s->max[k], max[k]) << name << " axis " << k;
        }

        // Through a file into a drawing, and saved again: the same bytes.
        ASSERT_EQ(Acad::eOk, WriteDxf(&db, dir_.WFile("a.dxf"), &error)) << ToUtf8(error);
        AcDbDatabase copy;
        ASSERT_EQ(Acad::eOk, ReadDxf(&copy, dir_.WFile("a.dxf"), &error)) << ToUtf8(error);
        EXPECT_EQ(Snapshot(&db), Snapshot(&copy)) << name;
        ASSERT_EQ(Acad::eOk, WriteDxf(&copy, dir_.WFile("b.dxf"), &error)) << ToUtf8(error);
        EXPECT_EQ(dxf_test::ReadFile(dir_.File("a.dxf")), dxf_test::ReadFile(dir_.File("b.dxf")))
            << name;
    }
}

std::string KindName(const testing::TestParamInfo<const EntityKind*>& info) {
    std::string name = info.param->class_name ? ToUtf8(info.param->class_name)
                                              : std::string(info.param->dxf_name) + "Reader";
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(AllKinds, DxfKindTest,
                         testing::ValuesIn(AllKinds(), AllKinds() + KindCount()), KindName);

// One reader per DXF name, one writer per class, and a writer's functions
// all set.
TEST(DxfKindListTest, OneReaderPerNameAndOneWriterPerClass) {
    std::set<std::string> readers;
    std::set<std::wstring> writers;
    for (size_t i = 0; i < KindCount(); ++i) {
        const EntityKind* k = AllKinds()[i];
        ASSERT_NE(nullptr, k->dxf_name);
        if (k->parse) {
            EXPECT_TRUE(readers.insert(k->dxf_name).second) << "two readers of " << k->dxf_name;
        }
        if (k->class_name) {
            EXPECT_TRUE(writers.insert(k->class_name).second)
                << "two writers of " << ToUtf8(k->class_name);
            EXPECT_TRUE(k->handle_count && k->write && k->collect && k->build && k->extents)
                << ToUtf8(k->class_name);
        } else {
            EXPECT_TRUE(k->parse) << k->dxf_name << " neither reads nor writes";
        }
    }
}

}  // namespace
}  // namespace dxf
