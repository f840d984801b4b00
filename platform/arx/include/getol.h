// AcGeTol: the tolerances of point and vector equality.
#ifndef ARX_GETOL_H_
#define ARX_GETOL_H_

class AcGeTol {
 public:
  AcGeTol() : equalPoint_(1e-10), equalVector_(1e-12) {}
  double equalPoint() const { return equalPoint_; }
  double equalVector() const { return equalVector_; }
  void setEqualPoint(double val) { equalPoint_ = val; }
  void setEqualVector(double val) { equalVector_ = val; }

 private:
  double equalPoint_;
  double equalVector_;
};

#endif  // ARX_GETOL_H_
