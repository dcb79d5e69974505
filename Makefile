# Commands for a fresh machine: `make demo` and `make test`.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DFYX_WERROR=ON -DFYX_LINE_TABLES=ON
endif

.PHONY: all deps build test demo asan tsan tsafety bench fuzz clean

all: build

# Installs what a fresh machine lacks; quick when nothing is missing.
deps:
	@bash tools/install-deps.sh

build/build.ninja: | deps
	cmake -S . -B build -G Ninja $(CMAKE_FLAGS)

build: deps build/build.ninja
	cmake --build build -j $(JOBS)

test: build
	cd build && ctest --output-on-failure -j $(JOBS)

demo: build
	./build/tools/fyx-sim/fyx-sim examples/demo.scn

build-asan/build.ninja: | deps
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFYX_SANITIZE=address $(CMAKE_FLAGS)

# intercept_tls_get_addr=0: g++ 12's sanitizer runtime takes a thread-local
# block of a loaded library (fyx-sim loads the add-in) for an old glibc layout
# when its address happens to fall 16 bytes into a page, and the leak check
# at exit then crashes ("Tracer caught signal 11"). With it off, a block held
# only by such a thread-local would show as a leak; none is.
asan: build-asan/build.ninja
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

build-tsan/build.ninja: | deps
	cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFYX_SANITIZE=thread $(CMAKE_FLAGS)

tsan: build-tsan/build.ninja
	cmake --build build-tsan -j $(JOBS)
	cd build-tsan && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/tests/tsan.supp ctest --output-on-failure -j $(JOBS)

# The lock analysis: clang checks the GUARDED_BY/REQUIRES annotations while
# building the libraries; a finding fails the build.
build-tsafety/build.ninja: | deps
	cmake -S . -B build-tsafety -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DFYX_THREAD_SAFETY=ON -DFYX_WERROR=ON $(if $(CI),-DFYX_LINE_TABLES=ON)

tsafety: build-tsafety/build.ninja
	cmake --build build-tsafety -j $(JOBS) --target fyx_platform fyx_module fyx_hostsim addinfyx
	cd build-tsafety && ctest --output-on-failure -R '^thread_safety_'

build-bench/build.ninja: | deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DFYX_BENCH=ON

bench: build-bench/build.ninja
	cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done

# The fuzz targets (clang, libFuzzer): each replays its corpus, then runs
# FUZZ_SECONDS from it; a crash fails. Targets in fuzz/known_failing.txt
# are skipped with a note.
FUZZ_SECONDS ?= 20
ifdef CI
FUZZ_RUNS ?= 4000
export FUZZ_RUNS
endif
build-fuzz/build.ninja: | deps
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DFYX_FUZZ=ON $(if $(CI),-DFYX_LINE_TABLES=ON)

fuzz: build-fuzz/build.ninja
	cmake --build build-fuzz -j $(JOBS) --target fuzz_targets
	bash fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build build-asan build-tsan build-tsafety build-bench build-fuzz
