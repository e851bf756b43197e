#pragma once

#include <atomic>
#include <memory>
#include <system_error>
#include <thread>

struct RequestData;

/// A thread running one member function of `Owner` with one request. The
/// thread receives a record of (owner, thread object, request), which it
/// frees when the member has returned; the thread object itself belongs to
/// whoever started it, and destroying it waits for the thread to end.
template <typename Owner>
class CThread1 {
 public:
  using Member = void (Owner::*)(RequestData*);

  CThread1(Owner* owner, Member member) : m_owner(owner), m_member(member) {}
  ~CThread1() {
    if (m_thread.joinable()) m_thread.join();
  }
  CThread1(const CThread1&) = delete;
  CThread1& operator=(const CThread1&) = delete;

  /// Starts the thread with `request`; false (the request freed) when no
  /// thread could be made.
  bool start(std::unique_ptr<RequestData> request) {
    auto record = std::make_unique<Record>(Record{m_owner, this, std::move(request)});
    try {
      m_thread = std::thread(&CThread1::entry, record.get());
    } catch (const std::system_error&) {
      return false;
    }
    record.release();  // the thread's now
    return true;
  }

  /// True once the member has returned and the record is freed: joining
  /// then waits no longer than the thread's exit.
  bool finished() const { return m_finished.load(std::memory_order_acquire); }

 private:
  struct Record {
    Owner* owner;
    CThread1* thread;
    std::unique_ptr<RequestData> request;
  };

  static void entry(Record* raw) {
    std::unique_ptr<Record> record(raw);
    CThread1* thread = record->thread;
    (record->owner->*(thread->m_member))(record->request.get());
    record.reset();
    thread->m_finished.store(true, std::memory_order_release);
  }

  Owner* m_owner;
  Member m_member;
  std::atomic<bool> m_finished{false};
  std::thread m_thread;
};
