#!/usr/bin/env bash
# Installs what the project needs on a Debian machine. Safe to run again: it
# only asks apt for packages that are missing, and updates the package lists
# only then.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libinih-dev libcurl4-openssl-dev libssl-dev
  python3-matplotlib openjdk-17-jdk-headless
  libjson-c-dev libjsoncpp-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  xvfb xauth fonts-dejavu-core fonts-wqy-microhei
  python3-pil sox libsox-fmt-all
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "setup: installing ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
