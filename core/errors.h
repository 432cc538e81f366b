// The errors a press can end with. Every one carries the message that the
// error dialog shows; the programs catch none of them themselves.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace core {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const noexcept { return message_; }

 private:
  std::string message_;
};

// A text that is not a number: "\"%s\" is an invalid float" and friends.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// The three floating-point errors that end a press.
class EMathError : public Exception {
 public:
  using Exception::Exception;
};

class EInvalidOp : public EMathError {
 public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EDivByZero : public EMathError {
 public:
  EDivByZero() : EMathError("Division by zero") {}
};

class EOverflow : public EMathError {
 public:
  EOverflow() : EMathError("Floating point overflow") {}
};

}  // namespace core
