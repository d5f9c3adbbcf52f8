# Top-level build of the plon suite: one static core library, four programs, tests.
#   make [-j N]          library and programs (bin/)
#   make check           build everything and run every test
#   make demo            run the bundled example with what is built
#   make SANITIZE=1 ...  the same with AddressSanitizer and UBSan (objects in build/san)
#   make bench           benchmark programs (not part of check)
#   make parsers         regenerate the flex/bison sources beside their grammars

# A plain "make" uses every processor; a -j on the command line overrides this.  Sub-makes
# share the top make's job slots.
ifeq ($(MAKELEVEL),0)
MAKEFLAGS += -j$(shell nproc)
endif

CXX      ?= g++
CXXSTD   := -std=c++17
WARN     := -Wall -Wextra
OPT      ?= -O2 -g
CPPFLAGS += -ISource -D_FILE_OFFSET_BITS=64
# libarchive and libcurl are loaded when first used (plArchiveLibrary, plCurlLibrary), so they
# are not linked.
LDLIBS   := -lexpat -lz -lform -lncurses -ldl -pthread

ifeq ($(SANITIZE),1)
  BUILD  ?= build/san
  BIN    ?= $(BUILD)/bin
  OPT    := -O1 -g -fno-omit-frame-pointer
  SANFLAGS := -fsanitize=address,undefined -fno-sanitize-recover=undefined
else
  BUILD  ?= build
  BIN    ?= bin
  SANFLAGS :=
  # The programs start thousands of times per build (tool mode): a static C++ runtime, only
  # the shared libraries actually used and the program's own pointers relocated from a packed
  # table keep the start cheap, still at a random load address.
  PROGRAM_LDFLAGS := -static-libstdc++ -static-libgcc -Wl,-z,pack-relative-relocs
endif

CXXFLAGS += $(CXXSTD) $(WARN) $(OPT) $(SANFLAGS) -MMD -MP
LDFLAGS  += $(SANFLAGS) -Wl,--as-needed

# Program entries: each program is its entry file plus the core library.
PROGRAM_ENTRIES := plon:Source/plonmain.cxx \
                   pruvo:Source/pruvo.cxx \
                   bundo:Source/Bundo/bundo.cxx \
                   cplon:Source/CursesDialog/cplon.cxx
entry_of = $(patsubst $(1):%,%,$(filter $(1):%,$(PROGRAM_ENTRIES)))
ENTRY_FILES := $(foreach p,$(PROGRAM_ENTRIES),$(word 2,$(subst :, ,$(p))))
# Only programs whose entry exists yet are built.
PROGRAMS := $(foreach p,$(PROGRAM_ENTRIES),$(if $(wildcard $(word 2,$(subst :, ,$(p)))),$(word 1,$(subst :, ,$(p)))))

CORE_SRCS := $(filter-out $(ENTRY_FILES),$(wildcard Source/hosys/*.cxx Source/*.cxx))
PRUVO_SRCS := $(filter-out $(ENTRY_FILES),$(wildcard Source/Pruvo/*.cxx))
BUNDO_SRCS := $(filter-out $(ENTRY_FILES),$(wildcard Source/Bundo/*.cxx))
CPLON_SRCS := $(filter-out $(ENTRY_FILES),$(wildcard Source/CursesDialog/*.cxx))

obj = $(patsubst %.cxx,$(BUILD)/obj/%.o,$(1))

CORE_LIB := $(BUILD)/libplcore.a
UNIT_SRCS := $(wildcard Tests/unit/*Test.cxx)
UNIT_SUPPORT := $(filter-out $(UNIT_SRCS),$(wildcard Tests/unit/*.cxx))
UNIT_BINS := $(patsubst Tests/unit/%.cxx,$(BUILD)/tests/%,$(UNIT_SRCS))
BENCH_SRCS := $(wildcard bench/*.cxx)
BENCH_BINS := $(patsubst bench/%.cxx,$(BUILD)/bench/%,$(BENCH_SRCS))
FUZZ_SRCS := $(wildcard Tests/fuzz/*.cxx)

.SECONDARY:
.PHONY: all check demo bench parsers clean deps unit-tests fuzz install
all: $(CORE_LIB) $(addprefix $(BIN)/,$(PROGRAMS))

# A missing header is reported with the package that provides it.
$(BUILD)/.deps-ok: scripts/check-headers
	@scripts/check-headers
	@mkdir -p $(@D) && touch $@

$(BUILD)/obj/%.o: %.cxx | $(BUILD)/.deps-ok
	@mkdir -p $(@D)
	$(CXX) $(CPPFLAGS) $(CXXFLAGS) -c $< -o $@

$(CORE_LIB): $(call obj,$(CORE_SRCS))
	@mkdir -p $(@D)
	@rm -f $@
	$(AR) rcs $@ $^

$(BIN)/plon: $(call obj,Source/plonmain.cxx) $(CORE_LIB)
$(BIN)/pruvo: $(call obj,Source/pruvo.cxx $(PRUVO_SRCS)) $(CORE_LIB)
$(BIN)/bundo: $(call obj,Source/Bundo/bundo.cxx $(BUNDO_SRCS)) $(CORE_LIB)
$(BIN)/cplon: $(call obj,Source/CursesDialog/cplon.cxx $(CPLON_SRCS)) $(CORE_LIB)
$(addprefix $(BIN)/,$(PROGRAMS)):
	@mkdir -p $(@D)
	$(CXX) $(LDFLAGS) $(PROGRAM_LDFLAGS) -o $@ $^ $(LDLIBS)

# Unit tests: one GoogleTest program per Tests/unit/<Class>Test.cxx.
# Some tests build hostile archives with libarchive directly.
# The shared helpers form an archive, so that a test links only the helpers (and the part of
# the core) it uses; compressed debug sections keep the many test programs small on disk.
GTEST_LIBS := -lgtest_main -lgtest -pthread -larchive
# A test program's link takes up to a gigabyte: at most TEST_LINK_SLOTS of them run at once (each
# waits for the lock of the slot its name falls to), so a -j build of the tests, or two trees
# built side by side, stays within the memory of a common machine.
TEST_LINK_SLOTS ?= 6
TEST_LINK = slot=$$(( $$(printf '%s' '$@' | cksum | cut -d' ' -f1) % $(TEST_LINK_SLOTS) )); \
  flock $(BUILD)/.test-link-$$slot.lock \
  $(CXX) $(LDFLAGS) -Wl,--compress-debug-sections=zlib -o $@ $^ $(GTEST_LIBS) $(LDLIBS)
TEST_SUPPORT_LIB := $(BUILD)/libpltestsupport.a
$(TEST_SUPPORT_LIB): $(call obj,$(UNIT_SUPPORT))
	@mkdir -p $(@D)
	@rm -f $@
	$(AR) rcs $@ $^
$(BUILD)/tests/%: $(BUILD)/obj/Tests/unit/%.o $(TEST_SUPPORT_LIB) $(CORE_LIB)
	@mkdir -p $(@D)
	$(TEST_LINK)

# Unit tests of the test driver link its own objects as well.
PRUVO_LIB := $(BUILD)/libplpruvo.a
$(PRUVO_LIB): $(call obj,$(PRUVO_SRCS))
	@mkdir -p $(@D)
	@rm -f $@
	$(AR) rcs $@ $^
$(BUILD)/tests/plPruvo%Test: $(BUILD)/obj/Tests/unit/plPruvo%Test.o $(PRUVO_LIB) $(TEST_SUPPORT_LIB) $(CORE_LIB)
	@mkdir -p $(@D)
	$(TEST_LINK)

# Unit tests of the packager link its own objects as well.
BUNDO_LIB := $(BUILD)/libplbundo.a
$(BUNDO_LIB): $(call obj,$(BUNDO_SRCS))
	@mkdir -p $(@D)
	@rm -f $@
	$(AR) rcs $@ $^
$(BUILD)/tests/plBundo%Test: $(BUILD)/obj/Tests/unit/plBundo%Test.o $(BUNDO_LIB) $(TEST_SUPPORT_LIB) $(CORE_LIB)
	@mkdir -p $(@D)
	$(TEST_LINK)

unit-tests: $(UNIT_BINS)

deps:
	@scripts/install-deps

check: deps
	@$(MAKE) --no-print-directory all unit-tests
	@BIN=$(abspath $(BIN)) UNIT_DIR=$(abspath $(BUILD)/tests) \
	  RESULTS=$(abspath $(BUILD)/test-results) Tests/run-tests $(UNIT_BINS:$(BUILD)/tests/%=%)

demo: deps
	@$(MAKE) --no-print-directory all
	@BIN=$(abspath $(BIN)) examples/run-demo

bench: $(BENCH_BINS)
$(BUILD)/bench/pruvo%: $(BUILD)/obj/bench/pruvo%.o $(PRUVO_LIB) $(CORE_LIB)
	@mkdir -p $(@D)
	$(CXX) $(LDFLAGS) -o $@ $^ $(LDLIBS)
$(BUILD)/bench/%: $(BUILD)/obj/bench/%.o $(CORE_LIB)
	@mkdir -p $(@D)
	$(CXX) $(LDFLAGS) -o $@ $^ $(LDLIBS)

# Fuzz targets need clang's libFuzzer; not part of check.  The parsers under test (and the
# regular expressions they use) are instrumented; the rest comes from the ordinary libraries,
# which keeps a build of all targets within minutes.
FUZZ_SAN := -fsanitize=address,undefined
FUZZ_CXXFLAGS := -std=c++17 -g -O1 -ISource -D_FILE_OFFSET_BITS=64 -MMD -MP
FUZZ_INSTRUMENTED := $(wildcard Source/hosys/RegularExpression.cxx Source/plListFile*.cxx \
  Source/plELF.cxx Source/plExpr*.cxx Source/plCommandArgument*.cxx Source/plDepends*.cxx \
  Source/plXMLParser.cxx Source/plXMLSafe.cxx Source/plCacheManager.cxx \
  Source/plGeneratorExpression.cxx Source/plIfCommandCondition.cxx Source/Pruvo/plPruvoBuild*.cxx \
  Source/Pruvo/plParsePHPCoverage.cxx Source/Pruvo/plPruvoMemCheckHandler.cxx \
  Source/Pruvo/plBoundsCheckerParser.cxx Source/plMacroSubstitution.cxx)
FUZZ_OBJS := $(patsubst %.cxx,$(BUILD)/fuzz/obj/%.o,$(FUZZ_INSTRUMENTED))
fuzz: $(patsubst Tests/fuzz/%.cxx,$(BUILD)/fuzz/%,$(FUZZ_SRCS))
$(BUILD)/fuzz/obj/%.o: %.cxx
	@mkdir -p $(@D)
	clang++ $(FUZZ_CXXFLAGS) -fsanitize=fuzzer-no-link $(FUZZ_SAN) -c -o $@ $<
# The build-log scanner searches every line with about a hundred expressions, the C include
# scanner every line with its include expressions: there the engine's comparisons, traced for
# coverage, would take most of each run and steer the inputs toward the engine's own paths,
# which its own target explores.  These targets link the engine checked by the sanitizers but
# not traced.
FUZZ_REGEX_OBJ := $(BUILD)/fuzz/obj/Source/hosys/RegularExpression.o
FUZZ_REGEX_UNTRACED := $(BUILD)/fuzz/untraced/RegularExpression.o
FUZZ_UNTRACED_REGEX_TARGETS := $(BUILD)/fuzz/plPruvoBuildLogFuzz $(BUILD)/fuzz/plDependsCFuzz
$(FUZZ_REGEX_UNTRACED): Source/hosys/RegularExpression.cxx
	@mkdir -p $(@D)
	clang++ $(FUZZ_CXXFLAGS) $(FUZZ_SAN) -c -o $@ $<
$(FUZZ_UNTRACED_REGEX_TARGETS): FUZZ_LINKED = $(filter-out $(FUZZ_REGEX_OBJ),$(FUZZ_OBJS)) \
  $(FUZZ_REGEX_UNTRACED)
$(FUZZ_UNTRACED_REGEX_TARGETS): $(FUZZ_REGEX_UNTRACED)
FUZZ_LINKED = $(FUZZ_OBJS)
$(BUILD)/fuzz/%: Tests/fuzz/%.cxx $(FUZZ_OBJS) $(PRUVO_LIB) $(CORE_LIB)
	@mkdir -p $(@D)
	clang++ $(FUZZ_CXXFLAGS) -fsanitize=fuzzer $(FUZZ_SAN) -o $@ $< $(FUZZ_LINKED) $(PRUVO_LIB) \
	  $(CORE_LIB) $(LDLIBS)

PREFIX ?= /usr/local
install: all
	install -d $(DESTDIR)$(PREFIX)/bin
	$(if $(PROGRAMS),install -m 755 $(addprefix $(BIN)/,$(PROGRAMS)) $(DESTDIR)$(PREFIX)/bin)
	@if [ -d Modules ]; then install -d $(DESTDIR)$(PREFIX)/share/plon && cp -R Modules $(DESTDIR)$(PREFIX)/share/plon/; fi

parsers:
	@scripts/make-parsers

clean:
	rm -rf build bin

ALL_OBJS := $(call obj,$(CORE_SRCS) $(ENTRY_FILES) $(PRUVO_SRCS) $(BUNDO_SRCS) $(CPLON_SRCS) \
            $(UNIT_SRCS) $(UNIT_SUPPORT) $(BENCH_SRCS))
-include $(ALL_OBJS:.o=.d) $(wildcard $(BUILD)/fuzz/obj/Source/*.d $(BUILD)/fuzz/obj/Source/*/*.d \
  $(BUILD)/fuzz/untraced/*.d)
