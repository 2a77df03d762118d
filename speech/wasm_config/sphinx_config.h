/* SphinxBase's settings its headers read, for WebAssembly (emscripten). */
#define SIZEOF_LONG 4
