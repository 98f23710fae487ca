#include "render/span_solver_p.h"

#include "render/kernel_level_p.h"

#include <algorithm>
#include <cmath>

#if VELLORA_RENDER_X86
#include <emmintrin.h>
#endif

namespace engine::render {

SpanSolver::SpanSolver(const QuadSetup& q) : q_(q) {
    const double maxY = std::max(std::fabs(q.y0), std::fabs(q.y1)) + 1;
    Bound b[2] = {bound(q.toLocal.a, q.toLocal.c, q.toLocal.tx, q.w, maxY),
                  bound(q.toLocal.b, q.toLocal.d, q.toLocal.ty, q.h, maxY)};
    for (const Bound& x : b) {
        if (x.rowOnly) {
            rows_[rowCount_++] = x;
        } else {
            cols_[colCount_++] = x;
        }
    }
    // Unturned: local x depends on the column alone and local y on the row alone.
    if (rowCount_ == 1 && colCount_ == 1 && cols_[0].q == 0) solveAlignedColumns();
}

void SpanSolver::solveAlignedColumns() {
    // The coverage rule in a covered row asks of a column only its local x, the same in every
    // row (toLocal.c is 0, so the row adds nothing to it): any covered row gives the answer.
    for (int j = q_.y0; j < q_.y1; ++j) {
        const double k = rows_[0].q * (j + 0.5) + rows_[0].p0;
        if (!(k >= 0 && k < rows_[0].width)) continue;
        const double e = cols_[0].p0;
        alignedAny_ = ends(j, std::max(q_.x0 + 0.5, e), std::min(q_.x1 - 0.5, e + cols_[0].width), alignedI0_,
                           alignedI1_);
        break;
    }
    aligned_ = true;
}

// For the constraint 0 <= a*X + c*Y + t < limit. Rounding in solving it is far below slack_,
// which decides when a bound is close enough to a pixel centre to ask the rule.
SpanSolver::Bound SpanSolver::bound(double a, double c, double t, double limit, double maxY) {
    Bound b{true, t, c, limit};
    if (a != 0) {
        b = {false, -t / a, -c / a, limit / a};
        if (b.width < 0) {
            b.p0 += b.width;
            b.width = -b.width;
        }
    }
    slack_ = std::max(slack_, 1e-9 * (std::fabs(b.p0) + std::fabs(b.q) * maxY + std::fabs(b.width)));
    return b;
}

bool SpanSolver::row(int j, int& i0, int& i1) const {
    const double Y = j + 0.5;
    if (aligned_) {
        const double k = rows_[0].q * Y + rows_[0].p0;
        if (!alignedAny_ || !(k >= 0 && k < rows_[0].width)) return false;
        i0 = alignedI0_;
        i1 = alignedI1_;
        return true;
    }
    for (int n = 0; n < rowCount_; ++n) {
        const double k = rows_[n].q * Y + rows_[n].p0;
        if (!(k >= 0 && k < rows_[n].width)) return false;
    }
    double lo = q_.x0 + 0.5, hi = q_.x1 - 0.5;
    for (int n = 0; n < colCount_; ++n) {
        const double e = cols_[n].p0 + cols_[n].q * Y;
        lo = std::max(lo, e);
        hi = std::min(hi, e + cols_[n].width);
    }
    return ends(j, lo, hi, i0, i1);
}

bool SpanSolver::ends(int j, double lo, double hi, int& i0, int& i1) const {
    if (!(lo <= hi + 2 * slack_)) return false;
    // lo >= x0 + 0.5 >= 0.5, so truncation is floor there; hi may be a hair below 0.5.
    const double t0 = lo - 0.5, t1 = hi - 0.5;
    int a = static_cast<int>(t0), b = static_cast<int>(t1);
    a += a < t0;
    b -= b > t1;
    const double fa = a - t0, fb = t1 - b;
    const bool checkA = fa < slack_ || fa > 1 - slack_, checkB = fb < slack_ || fb > 1 - slack_;
    if (checkA || checkB) exactEnds(j, checkA, checkB, a, b);
    if (a > b) return false;
    i0 = a;
    i1 = b;
    return true;
}

void SpanSolver::rows(int jBegin, int jEnd, int* i0, int* i1) const {
    int j = jBegin;
    if (aligned_) {
        for (; j < jEnd; ++j) {
            i0[j - jBegin] = 1;
            i1[j - jBegin] = 0;
            row(j, i0[j - jBegin], i1[j - jBegin]);
        }
        return;
    }
#if VELLORA_RENDER_X86
    // Two rows at a time: the per-row steps of row() have long chains of conversions and
    // compares, which two independent rows side by side hide. Rows near a pixel centre, and
    // rows with no pixels, are finished one by one as row() does.
    const __m128d half = _mm_set1_pd(0.5), one = _mm_set1_pd(1.0), zero = _mm_setzero_pd();
    const __m128d slack = _mm_set1_pd(slack_), farSlack = _mm_set1_pd(1 - slack_),
                  twoSlack = _mm_set1_pd(2 * slack_);
    const __m128d left = _mm_set1_pd(q_.x0 + 0.5), right = _mm_set1_pd(q_.x1 - 0.5);
    for (; j + 1 < jEnd; j += 2) {
        const __m128d Y = _mm_set_pd(j + 1.5, j + 0.5);
        __m128d in = _mm_cmpeq_pd(Y, Y);
        for (int n = 0; n < rowCount_; ++n) {
            const __m128d k = _mm_add_pd(_mm_mul_pd(_mm_set1_pd(rows_[n].q), Y), _mm_set1_pd(rows_[n].p0));
            in = _mm_and_pd(in,
                            _mm_and_pd(_mm_cmpge_pd(k, zero), _mm_cmplt_pd(k, _mm_set1_pd(rows_[n].width))));
        }
        __m128d lo = left, hi = right;
        for (int n = 0; n < colCount_; ++n) {
            const __m128d e = _mm_add_pd(_mm_set1_pd(cols_[n].p0), _mm_mul_pd(_mm_set1_pd(cols_[n].q), Y));
            lo = _mm_max_pd(lo, e);
            hi = _mm_min_pd(hi, _mm_add_pd(e, _mm_set1_pd(cols_[n].width)));
        }
        in = _mm_and_pd(in, _mm_cmple_pd(lo, _mm_add_pd(hi, twoSlack)));
        const __m128d t0 = _mm_sub_pd(lo, half), t1 = _mm_sub_pd(hi, half);
        // Rejected rows may hold anything here; their lanes are never used.
        __m128d a = _mm_cvtepi32_pd(_mm_cvttpd_epi32(t0)), b = _mm_cvtepi32_pd(_mm_cvttpd_epi32(t1));
        a = _mm_add_pd(a, _mm_and_pd(_mm_cmplt_pd(a, t0), one));
        b = _mm_sub_pd(b, _mm_and_pd(_mm_cmpgt_pd(b, t1), one));
        const __m128d fa = _mm_sub_pd(a, t0), fb = _mm_sub_pd(t1, b);
        const __m128d nearCentre = _mm_or_pd(_mm_or_pd(_mm_cmplt_pd(fa, slack), _mm_cmpgt_pd(fa, farSlack)),
                                             _mm_or_pd(_mm_cmplt_pd(fb, slack), _mm_cmpgt_pd(fb, farSlack)));
        const int inRows = _mm_movemask_pd(in), slowRows = _mm_movemask_pd(nearCentre) & inRows;
        alignas(16) double as[2], bs[2];
        _mm_store_pd(as, a);
        _mm_store_pd(bs, b);
        for (int r = 0; r < 2; ++r) {
            int& first = i0[j - jBegin + r];
            int& last = i1[j - jBegin + r];
            first = 1;
            last = 0;
            if (!(inRows >> r & 1)) continue;
            if (slowRows >> r & 1) {
                row(j + r, first, last);
                continue;
            }
            first = static_cast<int>(as[r]);
            last = static_cast<int>(bs[r]);
        }
    }
#endif
    for (; j < jEnd; ++j) {
        int& first = i0[j - jBegin];
        int& last = i1[j - jBegin];
        first = 1;
        last = 0;
        row(j, first, last);
    }
}

// Near a pixel centre the coverage rule itself decides.
void SpanSolver::exactEnds(int j, bool checkA, bool checkB, int& a, int& b) const {
    const double rowX = rowConstX(q_, j), rowY = rowConstY(q_, j);
    if (checkA) {
        while (a <= b && !coversX(q_, rowX, rowY, a)) ++a;
        while (a > q_.x0 && coversX(q_, rowX, rowY, a - 1)) --a;
    }
    if (checkB) {
        while (b >= a && !coversX(q_, rowX, rowY, b)) --b;
        while (b < q_.x1 - 1 && coversX(q_, rowX, rowY, b + 1)) ++b;
    }
}

} // namespace engine::render
