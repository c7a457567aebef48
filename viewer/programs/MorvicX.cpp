// MorvicX, for a fast computer: every placed model of a world is drawn, in view
// or not. Otherwise Morvic itself.
#include "viewer/shell/ViewerMain.h"

int main(int argc, char** argv) { return ViewerMain(argc, argv, InstanceCulling::Everything); }
