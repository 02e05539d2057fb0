# make run   - install what is missing, build, start smt against ctrlsim
#              (make run VARNOLT=1: the download tool Varnolt instead)
# make test  - install what is missing, build, run every test
# make bench - install what is missing, build, run the benchmarks
.PHONY: all deps build run test bench ts clean

BUILD ?= build
JOBS  ?= $(shell nproc)
# Fuzz targets run in CI (CI=true) or with FUZZ=ON.
FUZZ  ?= $(if $(CI),ON,OFF)
# CCACHE=ON compiles through ccache (kept by the build tree until CCACHE=OFF).
CCACHE ?=

# What building and testing need; showing smt on a display (run, bench) and
# refreshing the translations (ts) need a few more. A target's packages
# reach `deps` as a target-specific variable.
PACKAGES := build-essential cmake pkg-config python3 \
            qtbase5-dev libqt5serialport5-dev libqt5svg5-dev qttools5-dev qttools5-dev-tools \
            libopencv-core-dev libopencv-imgproc-dev libopencv-videoio-dev libsqlite3-dev sqlite3 libboost-dev libbenchmark-dev ccache mold ninja-build \
            fonts-wqy-microhei librsvg2-bin
DISPLAY_PACKAGES := xvfb x11vnc xauth
TS_PACKAGES := opencc
# The fuzz entries need clang++ and libFuzzer's runtime, which clang only
# recommends.
FUZZ_PACKAGES := $(if $(filter ON on 1,$(FUZZ)),clang libclang-rt-14-dev)
run bench: EXTRA_PACKAGES := $(DISPLAY_PACKAGES)
ts: EXTRA_PACKAGES := $(TS_PACKAGES)

all: build

deps:
	@missing=$$(for p in $(PACKAGES) $(FUZZ_PACKAGES) $(EXTRA_PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing; \
	fi

# A new build tree uses Ninja: it compiles a library's files while the
# libraries below it still link, where make waits for them; a tree that
# exists keeps the generator it was made with.
build: deps
	cmake -S . -B $(BUILD) $(if $(wildcard $(BUILD)/CMakeCache.txt),,-G Ninja) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSMT_FUZZ=$(FUZZ) $(if $(CCACHE),-DSMT_CCACHE=$(CCACHE))
	cmake --build $(BUILD) -j $(JOBS)

# Most tests spend their time waiting for the simulated controller, a
# timer or a window, not computing: half again as many as there are cores
# run at once.
TEST_JOBS ?= $(shell echo $$(( $$(nproc) * 3 / 2 )))

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(TEST_JOBS)

run: build
	tools/run-smt.sh $(BUILD) $(if $(VARNOLT),--varnolt)

bench: build
	@if [ -x tools/run-bench.sh ]; then tools/run-bench.sh $(BUILD); else echo "no benchmarks yet"; fi

# Refreshes the three translation files from the sources (texts already
# translated keep their wording, with the Traditional file's computer terms
# put right; new ones are filled where that can be done by tool).
ts: deps
	tools/update-translations.sh

clean:
	rm -rf $(BUILD)
