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

// A model face's sides: the game's files mark the faces drawn from both sides
// (plants, flags, thin cards); the others show their front alone. In a frame
// that keeps orientation, a face's front is the side its corners, sent 0, 2, 1,
// wind clockwise on screen.
enum class FaceSides : uint8_t { Two, One, OneMirrored };

// The sides of faces marked twoSided under a matrix whose determinant is det:
// a negative one (a mirroring placement) turns the winding over.
FaceSides SidesOf(bool twoSided, float det);
// The determinant of a column-major 4 x 4 matrix's upper 3 x 3.
float LinearDeterminant(const float m[16]);

// Culls the back of a one-sided face drawn in a frame whose modelview matrix has a
// determinant of frameDet (the placement's own mirroring already in sides), or
// turns culling off for a face of two sides. Returns whether culling is now on.
bool SetFaceSides(FaceSides sides, float frameDet);
