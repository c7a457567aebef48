// Colours for the texels the colour key drops. Linear filtering and mipmaps
// blend a texel with its neighbours whatever its alpha, so a keyed texel that
// kept its magenta would tint the drawn texels beside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// rgba holds width x height texels of red, green, blue and alpha; a texel of
// alpha 0 is keyed. Each keyed texel takes the rounded average colour of the
// coloured texels among the 8 around it, layer by layer outwards: first those
// next to a drawn texel, then those next to the first layer, and so on. The
// neighbours wrap round the edges, as every texture repeats. Alpha stays 0. A
// picture without a drawn texel keeps its colours. Linear in the picture's size.
void FillKeyedColours(std::vector<uint8_t>& rgba, size_t width, size_t height);
