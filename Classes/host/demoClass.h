// The game's calls to the host application: the promotion button and popup, the full-screen
// advertisement, the share sheet and the banner squeeze. Every call looks its static method up
// first; a host without that method is skipped silently and nothing here reports a result.
#pragma once

namespace vellora::host {

class demoClass {
public:
    static void QuenPromotion_ShowMoreButton();
    static void QuenPromotion_HideMoreButton();
    // "mainScreenTrue" when show is true, "mainScreenFalse" otherwise.
    static void QuenPromotion_ShowHomeScreenPopup(bool show);
    static void ShowFullScreenAd();
    // Hands the host the saved picture's file name, "Image_Save.png" (it lies in the writable
    // folder), for its share sheet.
    static void Open_Share_Sheet();
    static void ScaleMyView_Global();
};

} // namespace vellora::host
