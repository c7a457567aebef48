// The two ways a model's face meets what lies behind it, set in one place: a face
// of a blended (TGA) texture is added onto the picture, weighted by its texels'
// alpha; any other is alpha tested, which drops the colour-keyed texels (alpha 0)
// and whatever the filtering leaves at 0.9 or below.
#pragma once

#include <cstdint>

// The alpha test's reference: a fragment is kept when its alpha is greater.
constexpr float AlphaTestReference = 0.9f;

// Whether the alpha test keeps a texel of this 8-bit alpha (above 229.5 of 255).
constexpr bool AlphaTestKeeps(uint8_t alpha) { return alpha / 255.0f > AlphaTestReference; }

// Turns blending on with (GL_SRC_ALPHA, GL_ONE) for a blended face, else the alpha test.
void BeginFaceState(bool blended);
// Turns off what BeginFaceState turned on.
void EndFaceState(bool blended);
// The alpha test alone, on and with its reference.
void BeginAlphaTest();
