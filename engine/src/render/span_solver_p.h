// Which pixels of each row a quad covers, exactly by the coverage rule (see render.h).
#pragma once

#include "render/quad_setup_p.h"

namespace engine::render {

// Row spans in two steps. Each constraint 0 <= a*X + k(Y) < limit bounds the pixel centre X of
// row Y between two lines, so per quad the bounds are solved once as lines in Y and per row
// they cost a few multiply-adds. Where a bound falls within rounding distance of a pixel
// centre the exact coverage rule decides, so the result is always the rule's pixel set. For an
// unturned quad the columns are the same in every covered row and are solved only once.
class SpanSolver {
public:
    explicit SpanSolver(const QuadSetup& q);

    // The covered pixels of row j as the inclusive range [i0, i1]; false when there are none.
    bool row(int j, int& i0, int& i1) const;

    // The same for rows jBegin..jEnd-1 at once, two rows a step where the processor allows (the
    // same arithmetic, so the same answers): row jBegin + r gets [i0[r], i1[r]], with
    // i0[r] > i1[r] when it has none.
    void rows(int jBegin, int jEnd, int* i0, int* i1) const;

private:
    // rowOnly: the row is in when 0 <= q*Y + p0 < width. Otherwise centres X from p0 + q*Y to
    // that plus width (width >= 0) are in.
    struct Bound {
        bool rowOnly;
        double p0, q, width;
    };
    Bound bound(double a, double c, double t, double limit, double maxY);
    // The rounded ends of a row's range, asking the rule itself near a pixel centre.
    bool ends(int j, double lo, double hi, int& i0, int& i1) const;
    void exactEnds(int j, bool checkA, bool checkB, int& a, int& b) const;

    // An unturned quad (no rotation or shear) covers the same columns in every row it covers at
    // all: those are solved once, and a row then costs one bound check.
    void solveAlignedColumns();

    const QuadSetup& q_;
    bool aligned_ = false, alignedAny_ = false;
    int alignedI0_ = 1, alignedI1_ = 0;
    Bound rows_[2] = {}, cols_[2] = {};
    int rowCount_ = 0, colCount_ = 0;
    double slack_ = 1e-6;
};

} // namespace engine::render
