# Front door of the build; CMake does the work. "make help" lists the variants.
JOBS  ?= $(shell nproc)
CMAKE ?= cmake
CTEST ?= ctest
WERROR ?= OFF
# KEIN_SKIP=ON (CI, where stockfish and the 32-bit tool chain are installed): no test may drop out. A skipped test
# fails the run, which ctest alone counts as passed, and a build without pellwick fails its configuration.
KEIN_SKIP ?= OFF
CONF   = -DQUENDRIX_WERROR=$(WERROR) -DQUENDRIX_KEIN_SKIP=$(KEIN_SKIP)
, := ,
# Configures a build folder: $(call konfigurieren,folder,build type,more cache settings).
konfigurieren = $(CMAKE) -S . -B $(1) -DCMAKE_BUILD_TYPE=$(2) $(CONF) $(3)
# Runs ctest in a build folder: $(call pruefen,folder,more ctest arguments). Under KEIN_SKIP=ON ctest also writes
# its JUnit report (CMake 3.21 or later), which marks every test that did not run; one such test fails the run.
ohne_skip = --output-junit ctest.xml && { ! grep -q '<skipped' ctest.xml || \
  { echo "KEIN_SKIP=ON: a test did not run (listed above), which fails the run" >&2; false; }; }
pruefen = cd $(1) && $(CTEST) -j $(JOBS) --output-on-failure $(2) $(if $(filter ON,$(KEIN_SKIP)),$(ohne_skip))

# What the debug run checks with assertions on: the board and search tests, the end-to-end sessions and the
# signature (test labels are the test folders), on the 64-bit core and engine; not the whole-program runs, which
# test the tests' independence of each other (the release run does).
DEBUG_ZIELE  = test_brett_64 test_suche_64 test_e2e test_signatur
DEBUG_LABELS = ^(brett|suche|e2e|signatur)$$

.PHONY: all run test test-debug test-san test-tsan debug bench format help clean

all:
	$(call konfigurieren,build,Release)
	$(CMAKE) --build build -j $(JOBS)

run: all
	./build/quendrix

test:
	$(call konfigurieren,build,Release)
	$(CMAKE) --build build -j $(JOBS) --target tests
	$(call pruefen,build,--timeout 600)

# Debug build (assertions on) of both engines and the tests named in DEBUG_ZIELE; the sessions run against quendrix.
test-debug:
	$(call konfigurieren,build-debug,Debug)
	$(CMAKE) --build build-debug -j $(JOBS) --target $(DEBUG_ZIELE)
	$(call pruefen,build-debug,--timeout 1800 -L '$(DEBUG_LABELS)' -E '^(pellwick|portabel)\.|\.Ganz\.')

# Address and undefined-behaviour sanitizers over the 64-bit tests and the sessions against quendrix. Left out:
# the signature (a node count, checked by the release and debug runs), the whole-program runs (their tests run
# here one by one), the four-men bitbase generation (about seven minutes under the sanitizers; the generator's
# code is the same for three men, tested here), the sessions that read a file of 2 or 4 GiB byte by byte (five to
# fifteen seconds in the release build; their code is that of the sessions over small files, run here), and the
# tests that cannot run in a sanitizer build: the allocation check between fork and exec (the sanitizers bring
# their own operator new) and the comparison with pellwick's book (no 32-bit build under the sanitizers).
GANZ_GELESEN = \.GrosseDateien\.(TestposAusgabeMitZeileUeber4GiB|EinstellungsdateiBisZumEnde)
SAN_OHNE = \.Signatur\.|\.Ganz\.|\.BitbaseVierSteine\.|$(GANZ_GELESEN)|\.Kindprozess\.NichtsAlloziert|\.Buch\.BeideProgramme
test-san:
	$(call konfigurieren,build-san,RelWithDebInfo,-DQUENDRIX_SANITIZE=address$(,)undefined)
	$(CMAKE) --build build-san -j $(JOBS) --target tests_64
	$(call pruefen,build-san,--timeout 900 -R '^(64|quendrix)\.' -E '$(SAN_OHNE)')

# ThreadSanitizer over the threaded suites and the sessions against quendrix. Left out: the signature, the
# session under a file-size limit of 0, where the sanitizer's own start-up write is refused, the sessions that
# read a large file byte by byte (one thread), and the comparison with pellwick's book.
TSAN_OHNE = \.Signatur\.|\.Dateien\.SchreibenUnterDateigrenze|$(GANZ_GELESEN)|\.Buch\.BeideProgramme
test-tsan:
	$(call konfigurieren,build-tsan,RelWithDebInfo,-DQUENDRIX_SANITIZE=thread)
	$(CMAKE) --build build-tsan -j $(JOBS) --target tests_64
	$(call pruefen,build-tsan,--timeout 900 -R '^64\..*Threads\.|^quendrix\.' -E '$(TSAN_OHNE)')

debug:
	$(call konfigurieren,build-debug,Debug)
	$(CMAKE) --build build-debug -j $(JOBS)

bench:
	$(call konfigurieren,build,Release)
	$(CMAKE) --build build -j $(JOBS) --target benchmarks qmatch
	@for b in build/bench/bench_*; do echo "== $$b"; $$b || exit 1; done

# Formats what changed since BASIS (default HEAD: the work not yet committed) with .clang-format: the changed
# lines of tracked files and new files whole, so the hand-laid tables elsewhere keep their layout.
BASIS ?= HEAD
format:
	@command -v git-clang-format >/dev/null || { echo "format: clang-format is missing (apt-get install clang-format)"; exit 1; }
	git clang-format --force --extensions h,cpp $(BASIS)
	git ls-files --others --exclude-standard '*.h' '*.cpp' | xargs -r clang-format -i

help:
	@echo "make            release build of build/quendrix (64-bit) and build/pellwick (32-bit), nothing else"
	@echo "make run        build them and start build/quendrix"
	@echo "make test       build and run every test (64-bit and portable cores, end-to-end sessions, signature);"
	@echo "                needs GoogleTest (libgtest-dev)"
	@echo "make test-debug the board and search tests, the end-to-end sessions and the signature on a debug"
	@echo "                build with assertions on (build-debug)"
	@echo "make test-san   the 64-bit tests and the sessions under address and undefined-behaviour sanitizers"
	@echo "                (build-san)"
	@echo "make test-tsan  the threaded tests and the sessions under ThreadSanitizer (build-tsan)"
	@echo "make debug      debug build of both engines with assertions on (build-debug)"
	@echo "make bench      build and run the benchmarks in bench/ and build the match tool bench/match;"
	@echo "                needs Google Benchmark (libbenchmark-dev)"
	@echo "make format     format the C++ lines changed since BASIS (default HEAD) and new files with clang-format"
	@echo "make clean      remove every build folder"
	@echo "JOBS=N sets the parallel jobs (default: every core), WERROR=ON makes warnings errors,"
	@echo "KEIN_SKIP=ON fails a test run in which a test skipped and a build without pellwick (as CI does)."

clean:
	rm -rf build build-san build-tsan build-debug build-ohne
