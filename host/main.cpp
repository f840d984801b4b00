// arxhost: the stand-in CAD program. See host_session.h.
#include "host_session.h"

int main(int argc, char** argv) { return arxhost::Main(argc, argv); }
