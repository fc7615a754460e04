# Front door of the build; CMake does the work. "make help" lists the variants.
JOBS  ?= $(shell nproc)
CMAKE ?= cmake
WERROR ?= OFF
CONF   = -DQUENDRIX_WERROR=$(WERROR)

.PHONY: all run test test-san test-tsan debug bench help clean

all:
	$(CMAKE) -S . -B build -DCMAKE_BUILD_TYPE=Release $(CONF)
	$(CMAKE) --build build -j $(JOBS)

run: all
	./build/quendrix

test: all
	cd build && ctest -j $(JOBS) --output-on-failure --timeout 600

# Address and undefined-behaviour sanitizers over every 64-bit test.
test-san:
	$(CMAKE) -S . -B build-san -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENDRIX_SANITIZE=address,undefined $(CONF)
	$(CMAKE) --build build-san -j $(JOBS)
	cd build-san && ctest -j $(JOBS) --output-on-failure --timeout 900 -E '^portabel\.'

# ThreadSanitizer over the threaded suites and the end-to-end sessions.
test-tsan:
	$(CMAKE) -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENDRIX_SANITIZE=thread $(CONF)
	$(CMAKE) --build build-tsan -j $(JOBS)
	cd build-tsan && ctest -j $(JOBS) --output-on-failure --timeout 900 -R '^64\..*Threads\.|^quendrix\.'

debug:
	$(CMAKE) -S . -B build-debug -DCMAKE_BUILD_TYPE=Debug $(CONF)
	$(CMAKE) --build build-debug -j $(JOBS)

bench: all
	$(CMAKE) --build build -j $(JOBS) --target benchmarks
	@for b in build/bench/bench_*; do echo "== $$b"; $$b; done

help:
	@echo "make            release build of build/quendrix (64-bit) and build/pellwick (32-bit)"
	@echo "make run        build and start build/quendrix"
	@echo "make test       build and run every test (64-bit and portable cores, end-to-end sessions)"
	@echo "make test-san   the tests under address and undefined-behaviour sanitizers (build-san)"
	@echo "make test-tsan  the threaded tests under ThreadSanitizer (build-tsan)"
	@echo "make debug      debug build with assertions (build-debug)"
	@echo "make bench      build and run the benchmarks in bench/"
	@echo "make clean      remove every build folder"

clean:
	rm -rf build build-san build-tsan build-debug
