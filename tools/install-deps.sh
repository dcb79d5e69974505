#!/usr/bin/env bash
# Installs the Debian packages the build needs when any is missing. Used by
# the Makefile before configuring and by CI, so a fresh machine needs no
# separate set-up step.
set -euo pipefail

# clang and libclang-rt-14-dev (libFuzzer and the sanitizer runtimes) serve `make fuzz`.
packages=(cmake ninja-build g++ make binutils libgtest-dev libgmock-dev libbenchmark-dev
          libpugixml-dev libssl-dev clang libclang-rt-14-dev pkg-config libcairo2-dev libpango1.0-dev
          fonts-wqy-microhei)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "== installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
  else
    echo "install-deps: missing packages (${missing[*]}) and not root; install them and retry" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq "${missing[@]}"

# libFuzzer comes with the compiler runtime: make sure a fuzz target links.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf '#include <cstddef>\n#include <cstdint>\nextern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }\n' \
  >"$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer,address "$probe/probe.cpp" -o "$probe/probe" 2>"$probe/log"; then
  echo "install-deps: clang++ -fsanitize=fuzzer,address does not link:" >&2
  cat "$probe/log" >&2
  exit 1
fi
