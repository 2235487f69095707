/*
 * Keeps the colours in one constant table and hands out references into it, which stay valid for
 * the whole run.
 */
#include "foundation/AppColors.h"

namespace zelvor {
namespace {

// Order matters, as the accessors index by position: Color3 is entry 2. A channel of 51 becomes
// 0.2.
constexpr platform::UIColor Palette[] = {
    AppColors::FromBytes(83, 133, 164),  AppColors::FromBytes(9, 56, 122),
    AppColors::FromBytes(226, 2, 33),    AppColors::FromBytes(51, 51, 51),
    AppColors::FromBytes(41, 41, 41, 0), AppColors::FromBytes(253, 250, 248, 216),
};

} // namespace

const platform::UIColor& AppColors::Color1() { return Palette[0]; }
const platform::UIColor& AppColors::Color2() { return Palette[1]; }
const platform::UIColor& AppColors::Color3() { return Palette[2]; }
const platform::UIColor& AppColors::Color4() { return Palette[3]; }
const platform::UIColor& AppColors::Color5() { return Palette[4]; }
const platform::UIColor& AppColors::Color6() { return Palette[5]; }

} // namespace zelvor
