#include "host/demoClass.h"

#include "host/BannerSpace.h"
#include "host/HostContract.h"

#include "engine/host_bridge.h"

#include <optional>
#include <string>

namespace vellora {

namespace host {

void callMainActivity(const char* method) {
    engine::hostBridge().callStatic(kMainActivity, method, kMainActivitySignature, std::nullopt);
}

} // namespace host

void demoClass::QuenPromotion_ShowMoreButton() {
    host::callMainActivity("showMore");
}

void demoClass::QuenPromotion_HideMoreButton() {
    host::callMainActivity("hideMore");
}

void demoClass::QuenPromotion_ShowHomeScreenPopup(bool show) {
    host::callMainActivity(show ? "mainScreenTrue" : "mainScreenFalse");
}

void demoClass::ShowFullScreenAd() {
    engine::hostBridge().callStatic(host::kBaseActivity, host::kShowInterstitialAd, host::kVoidSignature,
                                    std::nullopt);
}

void demoClass::Open_Share_Sheet() {
    engine::hostBridge().callStatic(host::kAndroidJNI, host::kSaveImage, host::kStringSignature,
                                    std::string("Image_Save.png"));
}

void demoClass::ScaleMyView_Global() {
    vellora::ScaleMyView_Global();
}

} // namespace vellora
