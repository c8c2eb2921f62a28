// Messages, storage requests and the cancel flag of the engine.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/engine.h"
#include "engine_state.h"
#include "engine_tuning.h"

namespace engine {
namespace {

MessageFunction message_function = nullptr;
const char* program_name = nullptr;

// One line on the error stream, after the program's name when it has one.
void put_error_line(const char* text) {
  if (program_name != nullptr) (void)std::fprintf(stderr, "%s: ", program_name);
  const std::size_t n = std::strlen(text);
  (void)std::fputs(text, stderr);
  if (n == 0 || text[n - 1] != '\n') (void)std::fputc('\n', stderr);
}

}  // namespace

const std::atomic<bool>* cancel_flag = nullptr;

long long checks_before_cancel = -1;

void set_cancel_flag(const std::atomic<bool>* flag) {
  cancel_flag = flag;
}

void tuning::set_checks_before_cancel(long long n) {
  checks_before_cancel = n;
}

void set_message_function(MessageFunction function) {
  message_function = function;
}

void set_program_name(const char* name) {
  program_name = name;
}

void show_error(const char* text) {
  if (message_function != nullptr) {
    message_function(text);
  } else {
    put_error_line(text);  // "Error #1" carries its own line break
  }
}

void report_file_error(const std::string& name, int error_number) {
  report_file_error(name, std::string(std::strerror(error_number)));
}

void report_file_error(const std::string& name, const std::string& reason) {
  put_error_line((name + ": " + reason).c_str());
}

void* engine_alloc(std::size_t bytes) {
  void* block = std::malloc(bytes == 0 ? 1 : bytes);
  if (block == nullptr) {
    show_error("Not enough memory");
    throw StorageExhausted{};
  }
  return block;
}

void* engine_zalloc(std::size_t bytes) {
  void* block = std::calloc(bytes == 0 ? 1 : bytes, 1);
  if (block == nullptr) {
    show_error("Not enough memory");
    throw StorageExhausted{};
  }
  return block;
}

void* engine_realloc(void* block, std::size_t bytes) {
  void* bigger = std::realloc(block, bytes == 0 ? 1 : bytes);
  if (bigger == nullptr) {
    show_error("virtual memory exhausted");
    throw StorageExhausted{};
  }
  return bigger;
}

}  // namespace engine
