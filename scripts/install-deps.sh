#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
# Does nothing when they are all there already.
#   install-deps.sh [--windows]   (--windows: the MinGW-w64 cross compiler
#                                  and Wine for the Windows build and its tests)
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    qt6-base-dev libgl-dev
    libgtest-dev libbenchmark-dev
    python3 unicode-data libc-bin
    clang-format clang-tidy clang libclang-rt-14-dev
    desktop-file-utils appstream dpkg-dev file lintian man-db
    xvfb xauth fonts-noto-cjk time
)

if [[ ${1:-} == --windows ]]; then
    packages+=(g++-mingw-w64-x86-64-posix wine64)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Run this script as root, or install them with apt-get." >&2
    exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
