#!/usr/bin/env bash
# Installs what building and testing need and is not there yet: Debian packages with apt-get, the page's
# packages with npm ci from the committed lockfile. Safe to run again: it only acts on what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  # build
  build-essential cmake ninja-build pkg-config nodejs
  libgtk-3-dev libwebkit2gtk-4.1-dev libbrotli-dev libsecret-1-dev nlohmann-json3-dev
  libgtest-dev googletest
  # the PlantUML worker: a Java runtime and compiler, Graphviz for its layouts
  openjdk-17-jdk-headless graphviz
  # run: the URL-scheme registration and the default browser
  desktop-file-utils xdg-utils
  # end-to-end tests: a virtual display, a session bus, the WebDriver of WebKitGTK, X tools, a keyring
  xvfb xauth dbus dbus-x11 webkit2gtk-driver xdotool x11-utils imagemagick gnome-keyring libsecret-tools poppler-utils
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    # A Node.js installed outside Debian's packages is fine when it is recent enough.
    if [[ $package == nodejs ]] && command -v node >/dev/null; then continue; fi
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  echo "Installing Debian packages: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

node_major=$(node -p 'process.versions.node.split(".")[0]')
if ((node_major < 20)); then
  echo "Node.js 20 or newer is needed to build the page (found $(node --version))." >&2
  exit 1
fi
command -v npm >/dev/null || { echo "npm is missing." >&2; exit 1; }

if [[ ! -f node_modules/.package-lock.json || package-lock.json -nt node_modules/.package-lock.json ]]; then
  echo "Installing the page's packages (npm ci)"
  npm ci --no-audit --no-fund
fi
