// The errors a computation can end with. Every one carries the message meant
// for the user, complete but for the final full stop.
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

// Input that cannot be read: a text that is no number ("\"%s\" is an invalid
// float"), or one that names nothing the caller knows.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// The three floating-point errors that end a computation.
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

// The message of whatever was thrown: a core error's own, another
// exception's what(), else none.
inline std::string MessageOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const Exception& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return {};
  }
}

// The message as the error dialog states it: a full stop appended when the
// message is not empty and does not already end in one.
//   "Division by zero" -> "Division by zero.";  "" -> ""
inline std::string AsStated(std::string message) {
  if (!message.empty() && message.back() != '.') message += '.';
  return message;
}

}  // namespace core
