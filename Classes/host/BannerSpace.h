// The banner squeeze: the host reports how much of the window height the game may use, and the
// running scene is scaled vertically to leave the rest free for the host's banner.
//
// Contract
// - parseBannerPercent(text) reads text the way atoi does (leading white space, an optional
//   sign, then the leading decimal digits; 0 when there are none) for every value that fits an
//   int, and holds values beyond the int range at INT_MAX / INT_MIN. A null pointer reads as 0.
//   It never fails and reads no further than the first character that is not part of the number.
// - bannerScale(percent, gravityBottom) is the scene's y-scale for that report: with the banner
//   at the top (gravityBottom false) |-percent / 100 - 0.01|, at the bottom percent / 100 + 0.01.
//   The division is in float, the 0.01 is added in double and the result rounded to float (a
//   report of "90" gives the float nearest 0.9f + 0.01, which prints as 0.910000).
// - applyBannerReport(text) is what the host's ScaleMyView callback does: it stores the value in
//   ScalePixels, logs "%d View Scale" and calls ScaleMyView_Global().
// - ScaleMyView_Global() reads "Ad_Gravity_Bottom", pins the running scene's bottom edge (banner on
//   top) or top edge (banner at the bottom) through its anchor point, logs the scale, and when the
//   scale differs from the scene's current y-scale runs a 0.5 s scale-to (x 1.0) and stores
//   "Scale_Ratio". With no running scene only the lines are logged.
#pragma once

namespace vellora::host {

// The banner-space percentage the host reported last (100 until it reports); a global the shell's
// resetGlobals() also puts back.
extern float ScalePixels;

int parseBannerPercent(const char* text);
float bannerScale(float percent, bool gravityBottom);

void applyBannerReport(const char* text);
void ScaleMyView_Global();

} // namespace vellora::host
