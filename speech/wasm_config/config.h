/* SphinxBase's build settings for WebAssembly (emscripten): a POSIX host with 32-bit longs and no
   threads. The same choices as the Windows build otherwise, so that a take scores alike. */
#define HAVE_UNISTD_H 1
#define HAVE_SYS_STAT_H 1
#define HAVE_SYS_TYPES_H 1
#define HAVE_PERROR 1
#define WITH_LAPACK 1
#define SIZEOF_LONG 4
#define EXEEXT ""
