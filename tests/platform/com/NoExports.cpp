// A shared library that loads but serves nothing.
extern "C" int TestNoExportsMarker();
extern "C" int TestNoExportsMarker() { return 0; }
