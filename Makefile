# Tessaline Desktop. `make run` builds and starts the program; `make test` builds and runs every suite.
# Both first install whatever is missing (scripts/install-deps.sh).

BUILD_DIR := build
PAGE_DIR := $(BUILD_DIR)/page
PAGE_SOURCES := $(shell find page bridge -type f 2>/dev/null) scripts/bridge-codegen.mjs package.json package-lock.json vite.config.ts tsconfig.json tsconfig.node.json
XVFB := xvfb-run -a -s "-screen 0 1400x1000x24"

.PHONY: all deps build page shell run test test-shell test-page test-e2e bench clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	@$(MAKE) --no-print-directory shell

$(PAGE_DIR)/index.html: $(PAGE_SOURCES)
	npm run build
	@touch $@

page: $(PAGE_DIR)/index.html

shell: page
	@test -f $(BUILD_DIR)/build.ninja || cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR)

run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  $(BUILD_DIR)/tessaline; \
	else \
	  echo "No display found: starting Tessaline under Xvfb (a virtual display)."; \
	  $(XVFB) dbus-run-session -- $(BUILD_DIR)/tessaline; \
	fi

test: build
	@$(MAKE) --no-print-directory test-shell test-page test-e2e

test-shell:
	cd $(BUILD_DIR) && ctest --output-on-failure

test-page:
	npm test

test-e2e:
	$(XVFB) dbus-run-session -- node --test --test-concurrency=1 --test-timeout=180000 tests/e2e/

bench: build
	bench/run-all.sh

clean:
	rm -rf $(BUILD_DIR)
