// The gallery screen's fixed layout: images and design-space places (768 x 1024, y up).
#pragma once

namespace vellora::gallery {

inline constexpr const char* kBackgroundImage = "Gallery_Bg.png";
inline constexpr const char* kTitleImage = "Gallery_Title.png";
inline constexpr float kTitleX = 384, kTitleY = 950;

// The shown picture, half size inside its frame.
inline constexpr const char* kFrameImage = "Gallery_Frame.png";
inline constexpr const char* kEmptyImage = "Gallery_Empty.png"; // in the frame when nothing is kept
inline constexpr float kViewX = 384, kViewY = 570;
inline constexpr float kViewScale = 0.5f;

inline constexpr const char* kHomeImage = "Home_More.png";
inline constexpr float kHomeX = 690, kHomeY = 950;
inline constexpr const char* kShareImage = "Gallery_Share.png";
inline constexpr float kShareX = 690, kShareY = 660;
// Delete needs a hold: the bar under the button fills over kDeleteHoldSeconds.
inline constexpr const char* kDeleteImage = "Gallery_Delete.png";
inline constexpr const char* kHoldTrackImage = "Gallery_Hold_Track.png";
inline constexpr const char* kHoldFillImage = "Gallery_Hold_Fill.png";
inline constexpr float kDeleteX = 690, kDeleteY = 470;
inline constexpr float kHoldBarY = 395;
inline constexpr float kDeleteHoldSeconds = 2.0f;

// The strip of thumbnails along the bottom, on its shelf.
inline constexpr const char* kShelfImage = "Gallery_Shelf.png";
inline constexpr const char* kThumbFrameImage = "Gallery_Thumb_Frame.png";
inline constexpr float kShelfY = 140;
inline constexpr float kStripY = 150;
inline constexpr int kStripGap = 26;

inline constexpr const char* kButtonSound = "Button.m4a";

} // namespace vellora::gallery
