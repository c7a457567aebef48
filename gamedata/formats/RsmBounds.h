// The boxes of a model: each node's matrix-transformed vertices, and the model's
// box around its root and the root's direct children.
#pragma once

#include "gamedata/formats/RsmData.h"

// The box of the node's vertices through its matrix, moved by position + offset
// unless the node is a model's only node. A node without vertices keeps
// 999999 as its smallest and -999999 as its largest corner.
void ComputeNodeBox(RsmNodeData& node);

// The node boxes of the root and its direct children, and the model box around them.
// A model without nodes gets the box of an empty root.
void ComputeModelBox(RsmData& model);
