// Bodies as ezdxf's ACIS reader sees them, for the tests that hold this
// library (and the host's ACIS files) against ezdxf: the flat faces of a
// body, parsed from the output of acis_ezdxf.py or taken from a Body, in
// one canonical order (not part of the library's API).
#ifndef PLATFORM_ARX_ACIS_EZDXF_FACES_H_
#define PLATFORM_ARX_ACIS_EZDXF_FACES_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "acis/body.h"

namespace acis {
namespace testing {

// A flat face as ezdxf's mesh reader gives it: its normal and the start
// points of its first loop, which must be planar and of straight edges.
struct FlatFace {
  Vec3 normal;
  std::vector<Vec3> points;
};
struct BodyFaces {
  size_t faceCount = 0;  // every face, flat or not
  std::vector<FlatFace> flat;
};

// Starting at the smallest point, so that the same loop compares equal
// whichever coedge it begins with; faces then sorted.
inline void canonical(std::vector<FlatFace>* faces) {
  auto key = [](Vec3 p) {
    auto r = [](double v) { return std::round(v * 1e6); };
    return std::make_tuple(r(p.x), r(p.y), r(p.z));
  };
  for (FlatFace& f : *faces) {
    auto smallest = std::min_element(f.points.begin(), f.points.end(),
                                     [&](Vec3 a, Vec3 b) { return key(a) < key(b); });
    std::rotate(f.points.begin(), smallest, f.points.end());
  }
  std::sort(faces->begin(), faces->end(), [&](const FlatFace& a, const FlatFace& b) {
    for (size_t i = 0; i < std::min(a.points.size(), b.points.size()); ++i) {
      if (key(a.points[i]) != key(b.points[i])) return key(a.points[i]) < key(b.points[i]);
    }
    return a.points.size() < b.points.size();
  });
}

// The output of each command: its bodies.
inline std::vector<std::vector<BodyFaces>> parseFaces(const std::string& out) {
  std::vector<std::vector<BodyFaces>> cases;
  std::istringstream in(out);
  std::string tag;
  while (in >> tag) {
    if (tag == "CASE") {
      cases.emplace_back();
    } else if (cases.empty()) {
      break;
    } else if (tag == "BODY") {
      cases.back().emplace_back();
      in >> cases.back().back().faceCount;
    } else if (tag == "F" && !cases.back().empty()) {
      FlatFace f;
      size_t k = 0;
      in >> f.normal.x >> f.normal.y >> f.normal.z >> k;
      f.points.resize(k);
      for (Vec3& p : f.points) in >> p.x >> p.y >> p.z;
      cases.back().back().flat.push_back(f);
    }
  }
  for (auto& bodies : cases) {
    for (BodyFaces& b : bodies) canonical(&b.flat);
  }
  return cases;
}

inline BodyFaces facesOf(const Body& body) {
  BodyFaces result;
  result.faceCount = body.faces().size();
  for (int f = 0; f < static_cast<int>(body.faces().size()); ++f) {
    if (!body.isPlanar(f)) continue;
    const auto loops = body.faceBoundary(f);
    FlatFace flat;
    flat.normal = body.faceNormal(f);
    bool straight = true;
    for (const Segment& s : loops[0]) {
      straight = straight && s.kind == CurveKind::kLine;
      flat.points.push_back(s.start);
    }
    if (straight) result.flat.push_back(flat);
  }
  canonical(&result.flat);
  return result;
}

inline void expectSameFaces(const BodyFaces& expected, const BodyFaces& actual, double normalTol) {
  EXPECT_EQ(expected.faceCount, actual.faceCount);
  ASSERT_EQ(expected.flat.size(), actual.flat.size());
  for (size_t f = 0; f < expected.flat.size(); ++f) {
    const FlatFace& e = expected.flat[f];
    const FlatFace& a = actual.flat[f];
    ASSERT_EQ(e.points.size(), a.points.size()) << "face " << f;
    for (size_t i = 0; i < e.points.size(); ++i) {
      EXPECT_NEAR(e.points[i].x, a.points[i].x, 1e-9) << "face " << f;
      EXPECT_NEAR(e.points[i].y, a.points[i].y, 1e-9) << "face " << f;
      EXPECT_NEAR(e.points[i].z, a.points[i].z, 1e-9) << "face " << f;
    }
    EXPECT_NEAR(e.normal.x, a.normal.x, normalTol) << "face " << f;
    EXPECT_NEAR(e.normal.y, a.normal.y, normalTol) << "face " << f;
    EXPECT_NEAR(e.normal.z, a.normal.z, normalTol) << "face " << f;
  }
}

}  // namespace testing
}  // namespace acis

#endif  // PLATFORM_ARX_ACIS_EZDXF_FACES_H_
