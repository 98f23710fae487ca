/*
 * Turns the host's text into a percentage, keeps it in ScalePixels and squeezes the running scene
 * from it. ScaleMyView_Global() works from the stored value alone, so it can be called again for a
 * newly shown scene without a new report.
 */
#include "host/BannerSpace.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/settings.h"

#include <climits>
#include <cmath>

namespace vellora::host {

float ScalePixels = 100.0f;

int parseBannerPercent(const char* text) {
    if (!text) return 0;
    const char* p = text;
    // The white-space set of the C locale, as atoi skips it.
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    // Accumulate as a negative number so INT_MIN is reachable without overflow.
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 - (*p - '0');
        // Testing after each digit stops the loop long before a long long could overflow, however
        // many digits follow.
        if (value < static_cast<long long>(INT_MIN)) {
            return negative ? INT_MIN : INT_MAX;
        }
    }
    if (negative) return static_cast<int>(value);
    // "2147483648" passes the loop's test because it equals INT_MIN when negated, so it is held at
    // INT_MAX here. "12" runs 0, -1, -12 and comes back as 12.
    return value < -static_cast<long long>(INT_MAX) ? INT_MAX : static_cast<int>(-value);
}

float bannerScale(float percent, bool gravityBottom) {
    const double share = percent / 100.0f;
    if (gravityBottom) return static_cast<float>(share + 0.01);
    // The absolute value matters for negative reports: -50 gives 0.49 here but -0.49 with the
    // banner at the bottom.
    return static_cast<float>(std::fabs(-share - 0.01));
}

void applyBannerReport(const char* text) {
    const int percent = parseBannerPercent(text);
    ScalePixels = static_cast<float>(percent);
    engine::log("%d View Scale", percent);
    ScaleMyView_Global();
}

void ScaleMyView_Global() {
    auto& settings = engine::Settings::get();
    const bool bottom = settings.getBool("Ad_Gravity_Bottom", false);
    engine::Scene* scene = engine::Director::get().getRunningScene();
    if (!bottom) engine::log("Scale :e %f", static_cast<double>(ScalePixels));
    if (scene) scene->setAnchorPoint(bottom ? engine::Vec2{0.5f, 1.0f} : engine::Vec2{0.5f, 0.0f});
    const float scale = bannerScale(ScalePixels, bottom);
    engine::log("Scale : %f", static_cast<double>(scale));
    // A report that changes nothing starts no action and writes no settings.
    if (!scene || scale == scene->getScaleY()) return;
    scene->runAction(engine::ScaleTo::create(0.5f, 1.0f, scale));
    settings.setFloat("Scale_Ratio", scale);
    settings.flush();
    engine::log("Scale : %f", static_cast<double>(settings.getFloat("Scale_Ratio", 0.0f)));
}

} // namespace vellora::host
