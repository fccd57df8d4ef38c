# Corvelle: `make run` builds and starts the program under Wine on the
# current display; `make test` builds and runs every test headless.
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory
BUILD := build
NATIVE := $(BUILD)/native
X64 := $(BUILD)/x64
X86 := $(BUILD)/x86
DIST := $(BUILD)/dist
ASSET_TOOL := $(abspath $(NATIVE))/tools/make_assets
# What the packages ship, and the symbols kept beside it for crash reports.
SHIPPED := corvelle.exe tessel.dll help.chm tutor.dat
SYMBOLS := corvelle.exe.debug tessel.dll.debug

.PHONY: all deps native x64 x86 build run dist test test-native test-win soak bench fuzz clean

all: build

deps:
	@scripts/install-deps.sh

native: deps
	@cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(NATIVE) -j $(JOBS)

x64: native
	@cmake -S . -B $(X64) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake -DCORVELLE_ASSET_TOOL=$(ASSET_TOOL) -DCORVELLE_DIST_DIR=$(abspath $(DIST)) >/dev/null
	@cmake --build $(X64) -j $(JOBS)
	@mkdir -p $(BUILD)/bin && cp $(addprefix $(X64)/bin/,$(SHIPPED) $(SYMBOLS)) $(BUILD)/bin/

x86: native
	@cmake -S . -B $(X86) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCORVELLE_ASSET_TOOL=$(ASSET_TOOL) -DCORVELLE_DIST_DIR=$(abspath $(DIST)) >/dev/null
	@cmake --build $(X86) -j $(JOBS)
	@mkdir -p $(BUILD)/bin32 && cp $(addprefix $(X86)/bin/,$(SHIPPED) $(SYMBOLS)) $(BUILD)/bin32/

build: x64 x86

# From the program's own folder, as when started from its shortcut.
run: x64
	@cd $(BUILD)/bin && WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=" wine corvelle.exe

# Portable zips and per-user installers of both builds, in build/dist/.
dist: build
	@dist/make-dist.sh $(BUILD)/bin x64 $(DIST)
	@dist/make-dist.sh $(BUILD)/bin32 x86 $(DIST)

test: build dist
	@BUILD=$(BUILD) scripts/run-tests.sh

# The program soaked in one process, both builds, each on its own display:
# thousands of drag steps, hundreds of tab switches, captures, full-screen
# round trips and About repaints, then the handle counts and the memory
# compared with the start. Minutes long, so not part of `make test`.
soak: build
	@for dir in $(X64) $(X86); do \
	  CORVELLE_DESKTOP_HOLDER=$(abspath $(X64))/bin/desktop_holder.exe WINEPREFIX=$(abspath $(BUILD))/wineprefix \
	    scripts/test-env.sh ctest --test-dir $$dir --output-on-failure -V -L '^soak$$' || exit 1; done

# One build's tests only, e.g. `make test-one DIR=build/x64 R=startup`.
test-one: build
	@CORVELLE_DESKTOP_HOLDER=$(abspath $(X64))/bin/desktop_holder.exe WINEPREFIX=$(abspath $(BUILD))/wineprefix scripts/test-env.sh ctest --test-dir $(DIR) --output-on-failure -R '$(R)'

bench: deps
	@cmake -S . -B $(BUILD)/bench -DCMAKE_BUILD_TYPE=Release -DCORVELLE_SANITIZE=OFF -DCORVELLE_TESTS=OFF -DCORVELLE_BENCH=ON >/dev/null
	@cmake --build $(BUILD)/bench -j $(JOBS)
	@scripts/run-benches.sh $(BUILD)/bench

# The Windows benchmarks under Wine: the colour controls' drag steps, the
# capture view's paints and a keystroke in a value field of the colour tab.
.PHONY: bench-win
bench-win: x64
	@WINEPREFIX=$(abspath $(BUILD))/wineprefix scripts/test-env.sh wine $(X64)/bin/drag_step_bench.exe
	@WINEPREFIX=$(abspath $(BUILD))/wineprefix scripts/test-env.sh wine $(X64)/bin/view_paint_bench.exe
	@WINEPREFIX=$(abspath $(BUILD))/wineprefix scripts/test-env.sh wine $(X64)/bin/keystroke_bench.exe

# The program's start-up and peak memory with both tabs shown, beside
# Wine's notepad started the same way, e.g. `make bench-startup ROUNDS=15`.
.PHONY: bench-startup
bench-startup: x64
	@WINEPREFIX=$(abspath $(BUILD))/wineprefix scripts/test-env.sh wine $(X64)/bin/startup_bench.exe $(ROUNDS)

# The full-screen capture view on a 3840 x 2160 display: its walk to the
# far corner, its cache rebuilds and its memory.
.PHONY: bench-4k bench-8k
bench-4k: x64
	@CORVELLE_SCREEN=3840x2160x24 WINEPREFIX=$(abspath $(BUILD))/wineprefix scripts/test-env.sh wine $(X64)/bin/large_screen_bench.exe

# The same on two 3840 x 2160 monitors side by side: a 7680 x 2160 virtual screen.
bench-8k: x64
	@CORVELLE_SCREEN=7680x2160x24 CORVELLE_HEADS=3840x2160+0+0,3840x2160+3840+0 \
	  WINEPREFIX=$(abspath $(BUILD))/wineprefix scripts/test-env.sh wine $(X64)/bin/large_screen_bench.exe

fuzz: deps
	@cmake -S . -B $(BUILD)/fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCORVELLE_SANITIZE=OFF -DCORVELLE_TESTS=OFF -DCORVELLE_FUZZ=ON >/dev/null
	@cmake --build $(BUILD)/fuzz -j $(JOBS)
	@$(BUILD)/fuzz/tests/fuzz/fuzz_strips -runs=$${RUNS:-1000000} -max_len=64
	@for t in fuzz_ini_value:128 fuzz_field_rules:128 fuzz_color_record:256 fuzz_bitmap_file:4096 fuzz_color_paste:128; do \
	  name=$${t%%:*}; log=$(BUILD)/fuzz/$$name.log; echo "$$name:"; \
	  $(BUILD)/fuzz/tests/fuzz/$$name -runs=$${RUNS:-1000000} -max_len=$${t##*:} >$$log 2>&1 || { tail -30 $$log; exit 1; }; \
	  grep -E "DONE" $$log; done

clean:
	rm -rf $(BUILD)
