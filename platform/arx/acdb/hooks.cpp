// Test hooks: failures that tests ask of database calls (standin/acdb.h).
#include "acdb_internal.h"

namespace {

struct Failure {
  int callsLeft = 0;  // the call that fails is the callsLeft-th from now; 0 = none
  Acad::ErrorStatus status = Acad::eOk;
};

constexpr int kCallKinds = static_cast<int>(standin::AcDbCall::kAppendEntity) + 1;
Failure g_failures[kCallKinds];

}  // namespace

void standin::FailNthCall(AcDbCall call, int nth, Acad::ErrorStatus status) {
  Failure& f = g_failures[static_cast<int>(call)];
  f.callsLeft = nth > 0 && status != Acad::eOk ? nth : 0;
  f.status = status;
}

void standin::ClearCallFailures() {
  for (Failure& f : g_failures) f = Failure();
}

Acad::ErrorStatus acdbStandinTakeFailure(standin::AcDbCall call) {
  Failure& f = g_failures[static_cast<int>(call)];
  if (f.callsLeft == 0 || --f.callsLeft > 0) return Acad::eOk;
  return f.status;
}
