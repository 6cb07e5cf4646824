BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench install clean fuzz

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/quellmark

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench_*; do [ -x "$$b" ] && "$$b"; done; true
	@command -v node >/dev/null && node bench/js_first_frame.js; true

# Installs into $(PREFIX): the program folder in lib/quellmark, a link in bin, a desktop entry.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 30

# libFuzzer targets in a separate clang build; each runs FUZZ_SECONDS on its seeds in fuzz/corpus,
# with the extra options of fuzz/<name>.flags when there is one (later options win).
fuzz: deps
	@cmake -S . -B $(FUZZ_DIR) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_BUILD_FUZZ=ON -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_all
	@for seeds in fuzz/corpus/*/; do \
		name=$$(basename $$seeds); mkdir -p $(FUZZ_DIR)/found/$$name; \
		$(FUZZ_DIR)/fuzz_$$name -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
			$$(cat fuzz/$$name.flags 2>/dev/null) $(FUZZ_DIR)/found/$$name $$seeds || exit 1; \
	done

clean:
	rm -rf $(BUILD_DIR)
