/*
 * Forwards the game's requests to static methods of the host through the bridge. The promotion
 * calls share callMainActivity(), and std::nullopt stands in where the Java method takes no
 * argument.
 */
#include "host/demoClass.h"

#include "host/BannerSpace.h"
#include "host/HostContract.h"

#include "engine/host_bridge.h"

#include <optional>
#include <string>

namespace vellora::host {

void callMainActivity(const char* method) {
    engine::hostBridge().callStatic(kMainActivity, method, kMainActivitySignature, std::nullopt);
}

void demoClass::QuenPromotion_ShowMoreButton() {
    callMainActivity(kShowMore);
}

void demoClass::QuenPromotion_HideMoreButton() {
    callMainActivity(kHideMore);
}

void demoClass::QuenPromotion_ShowHomeScreenPopup(bool show) {
    callMainActivity(show ? kMainScreenTrue : kMainScreenFalse);
}

void demoClass::ShowFullScreenAd() {
    engine::hostBridge().callStatic(kBaseActivity, kShowInterstitialAd, kVoidSignature, std::nullopt);
}

void demoClass::Open_Share_Sheet() {
    engine::hostBridge().callStatic(kAndroidJNI, kSaveImage, kStringSignature, std::string("Image_Save.png"));
}

void demoClass::ScaleMyView_Global() {
    // The full qualification is needed: the bare name would find this member first and call itself
    // without end.
    vellora::host::ScaleMyView_Global();
}

} // namespace vellora::host
