// Morvic, for an average computer: a world's placed models are drawn only when
// their box may be in view. What it shows comes from torlund.arg; --help says so.
#include "viewer/shell/ViewerMain.h"

int main(int argc, char** argv) { return ViewerMain(argc, argv, InstanceCulling::InView); }
