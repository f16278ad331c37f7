#!/usr/bin/env bash
# Set-up, build, run and test the Vantor Editor.
#   ./dev.sh run [ROM.smc]   build (Release) and start the editor; without a file it opens a demo image
#   ./dev.sh test            build and run the whole test suite (offscreen)
#   ./dev.sh bench           build and run the benchmarks
#   ./dev.sh check           sanitizer build (clang, ASan + UBSan) of everything, the whole test
#                            suite on it, then each fuzz target for a short while
#   ./dev.sh build           only build
#   ./dev.sh package         build and make the Debian package build/vantor-editor_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ lld qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev libbenchmark-dev zlib1g-dev dpkg-dev shared-mime-info)
# Only `check` needs them: libFuzzer and the sanitizer runtimes, the cross compiler that
# keeps the Windows implementation of core/platform_native.h compiling, and lintian, which
# the package test runs where it is installed.
check_packages=(clang libclang-rt-14-dev g++-mingw-w64-x86-64-win32 lintian)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  local dir=$1; shift
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # Paths relative to this checkout, so a fresh clone elsewhere reuses what was compiled here.
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
    # Lets ccache cache the files compiled with a precompiled header, and the header itself.
    export CCACHE_SLOPPINESS=pch_defines,time_macros
  fi
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
}

# The sanitizer build in build-check/: every test, then every fuzz target for
# VANTOR_FUZZ_SECONDS (default 20) seconds. Fuzz findings land in build-check/fuzz-findings/.
check() {
  local dir=build-check started=$SECONDS seconds=${VANTOR_FUZZ_SECONDS:-20}
  # No Qt for Windows here: the Windows system calls are checked on their own.
  x86_64-w64-mingw32-g++ -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I. core/platform_windows.cpp
  echo "core/platform_windows.cpp compiles for Windows."
  # The picture generator is built here only: its sheets are committed, but it and its test
  # must keep working.
  build "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DVANTOR_SANITIZE=ON -DVANTOR_BUILD_FUZZ=ON -DVANTOR_BUILD_TOOLS=ON
  export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)")
  echo "Built and tested under the sanitizers in $((SECONDS - started)) s."

  local findings=$dir/fuzz-findings failed=()
  mkdir -p "$findings"
  while read -r target; do
    # New inputs go to the build folder; the committed seeds in fuzz/corpus are only read.
    mkdir -p "$dir/fuzz-corpus/$target"
    if "$dir/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
         -artifact_prefix="$findings/$target-" "$dir/fuzz-corpus/$target" "fuzz/corpus/$target" \
         >"$findings/$target.log" 2>&1; then
      echo "$target: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$findings/$target.log")"
    else
      failed+=("$target")
      tail -n 30 "$findings/$target.log"
      echo "$target FAILED: the input is in $findings/ (see $findings/$target.log)" >&2
    fi
  done <"$dir/fuzz_targets.txt"
  echo "./dev.sh check took $((SECONDS - started)) s."
  [ ${#failed[@]} -eq 0 ] || { echo "Fuzz targets that failed: ${failed[*]}" >&2; return 1; }
}

command=${1:-}
[ $# -gt 0 ] && shift
case "$command" in
  run)
    install_missing
    build build
    rom=${1:-}
    if [ -z "$rom" ]; then
      rom=build/demo.smc
      [ -f "$rom" ] || build/bin/vantor-cli make-demo "$rom" >/dev/null
    fi
    exec build/bin/vantor-editor "$rom"
    ;;
  test)
    install_missing
    build build
    cd build
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
    ;;
  bench)
    install_missing
    build build-bench -DVANTOR_BUILD_BENCH=ON -DVANTOR_BUILD_TESTS=OFF
    for b in build-bench/bin/bench_*; do QT_QPA_PLATFORM=offscreen "$b" "$@"; done
    ;;
  check)
    packages+=("${check_packages[@]}")
    install_missing
    check
    ;;
  build)
    install_missing
    build build
    ;;
  package)
    install_missing
    build build
    (cd build && cpack -G DEB)
    ;;
  *)
    echo "usage: ./dev.sh run [ROM.smc] | test | bench | check | build | package" >&2
    exit 2
    ;;
esac
