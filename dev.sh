#!/usr/bin/env bash
# Set-up, build, run and test the Vantor Editor.
#   ./dev.sh run [ROM.smc]   build (Release) and start the editor; without a file it opens a demo image
#   ./dev.sh test            build and run the whole test suite (offscreen)
#   ./dev.sh bench           build and run the benchmarks
#   ./dev.sh build           only build
#   ./dev.sh package         build and make the Debian package build/vantor-editor_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev libbenchmark-dev zlib1g-dev dpkg-dev shared-mime-info)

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
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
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
    echo "usage: ./dev.sh run [ROM.smc] | test | bench | build | package" >&2
    exit 2
    ;;
esac
