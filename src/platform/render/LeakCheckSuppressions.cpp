// Mesa's GL drivers and SDL keep a few small allocations for the life of the
// process. The leak checker of the sanitizer build reads this list (the hook is
// only called when it runs) and skips what they hold, by library name.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\nleak:libEGL_mesa\nleak:libGLX_mesa\nleak:libglapi\n"
         "leak:libSDL2\nleak:libdbus\nleak:libX11\nleak:libxcb\n";
}

// The count of what was skipped is not printed at exit: a run's last line is its
// summary, which tests read, and the driver's own allocations are no news.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
