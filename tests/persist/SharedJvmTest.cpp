// The one VM pointer and the JNI steps that every support class stands on.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "JvmFixture.h"
#include "persist/GlobalClassRef.h"
#include "persist/JNIUtilities.h"
#include "persist/Jvm.h"
#include "persist/SharedPreferences.h"
#include "persist/user/JniSupport.h"
#include "persist/user/UserPreferences.h"

namespace {

using kob::Jvm;

using SharedJvmTest = kobtest::JvmTest;

/// The process as it is before the load hook has run, for the length of a test.
class WithoutVm {
 public:
  // The member is initialised before the body runs, so the real pointer is saved before it is
  // replaced by null.
  WithoutVm() : m_vm(Jvm::get()) { Jvm::set(nullptr); }
  // Runs on every way out of the test body, a failed ASSERT included. Otherwise the tests that
  // follow in this process would find no VM.
  ~WithoutVm() { Jvm::set(m_vm); }

 private:
  JavaVM* m_vm;
};

// GetEnv reports the state without changing it, so asking does not attach the thread. It needs a
// VM pointer and must not be called while a WithoutVm is alive.
bool attachedNow() {
  JNIEnv* env = nullptr;
  return Jvm::get()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK;
}

TEST_F(SharedJvmTest, EverySupportClassSeesTheOneVm) {
  ASSERT_NE(Jvm::get(), nullptr);
  EXPECT_EQ(kob::JNIUtilities::getJavaVM(), Jvm::get());
  EXPECT_EQ(kob::JniSupport::getJavaVM(), Jvm::get());

  // Lives to the end of the body, so everything below runs without a VM. The calls have to fail
  // with a log line instead of using the null pointer.
  WithoutVm none;
  EXPECT_EQ(kob::JNIUtilities::getJavaVM(), nullptr);
  EXPECT_EQ(kob::JniSupport::getJavaVM(), nullptr);
  EXPECT_FALSE(kob::SharedPreferences::putString("k", "v"));
  EXPECT_TRUE(logged("prepareJni1"));
  EXPECT_FALSE(kob::UserPreferences::putString("k", "v"));
  EXPECT_TRUE(logged("F/com.brightquill.JniSupport: putString: sg_jvm == 0"));
  JNIEnv* env = nullptr;
  EXPECT_EQ(Jvm::environment(&env, true), Jvm::EnvState::NoVm);
  EXPECT_EQ(env, nullptr);
}

TEST_F(SharedJvmTest, AThreadIsAttachedForTheScopeOnlyWhenItWasNot) {
  {
    Jvm::ThreadScope scope;
    EXPECT_EQ(scope.state(), Jvm::EnvState::Ready);
    // The scope hands out the environment this thread already has; JNIEnv pointers belong to one
    // thread.
    EXPECT_EQ(scope.env(), mainEnv());
  }
  EXPECT_TRUE(attachedNow()) << "the VM's own thread stays attached";

  // A new native thread starts detached, which the VM's own thread cannot show.
  std::thread([] {
    JNIEnv* env = nullptr;
    EXPECT_EQ(Jvm::environment(&env, false), Jvm::EnvState::Detached);
    EXPECT_EQ(env, nullptr);
    {
      Jvm::ThreadScope scope;
      EXPECT_EQ(scope.state(), Jvm::EnvState::Attached);
      ASSERT_NE(scope.env(), nullptr);
      EXPECT_TRUE(attachedNow());
      {
        Jvm::ThreadScope inner;
        EXPECT_EQ(inner.state(), Jvm::EnvState::Ready) << "a nested scope leaves the detach to the outer one";
      }
      // Had the inner scope detached the thread, the outer one's env would be invalid from here
      // on.
      EXPECT_TRUE(attachedNow());
    }
    EXPECT_FALSE(attachedNow());
  }).join();
}

// A failed JNI look-up returns null and leaves an exception pending, and most JNI calls are not
// allowed until it is cleared. The helpers must therefore clear it themselves.
TEST_F(SharedJvmTest, LookUpFailuresLeaveNoPendingException) {
  JNIEnv* env = mainEnv();
  ASSERT_NE(env, nullptr);
  EXPECT_EQ(Jvm::findClass(env, "com/brightquill/NoSuchClass"), nullptr);
  EXPECT_FALSE(env->ExceptionCheck());

  jclass clazz = Jvm::findClass(env, "com/brightquill/jni/JNIUtilities");
  ASSERT_NE(clazz, nullptr);
  // Clearing may not depend on whether the exception is also printed.
  for (bool describe : {true, false}) {
    EXPECT_EQ(Jvm::findStaticMethod(env, clazz, "noSuchMethod", "()V", describe), nullptr);
    EXPECT_FALSE(env->ExceptionCheck());
  }
  // The cache holds only successful look-ups. After the failure it is still null, so the next
  // call, here with a name that exists, looks again and fills it.
  std::atomic<jmethodID> cache{nullptr};
  EXPECT_EQ(Jvm::cachedStaticMethod(env, clazz, cache, "noSuchMethod", "()V"), nullptr);
  EXPECT_EQ(cache.load(), nullptr) << "a failed look-up is tried again next time";
  jmethodID found = Jvm::cachedStaticMethod(env, clazz, cache, "getVersionCode", "()I");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(cache.load(), found);
  EXPECT_EQ(Jvm::cachedStaticMethod(env, clazz, cache, "getVersionCode", "()I"), found);
  env->DeleteLocalRef(clazz);

  EXPECT_FALSE(Jvm::clearException(env)) << "nothing pending";
  env->ThrowNew(env->FindClass("java/lang/IllegalStateException"), "thrown by the test");
  // Returns true because there was something to clear, in contrast to the call before the throw.
  EXPECT_TRUE(Jvm::clearException(env, /*describe=*/false));
  EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(SharedJvmTest, AKeptClassReplacesTheOneBefore) {
  JNIEnv* env = mainEnv();
  ASSERT_NE(env, nullptr);
  kob::GlobalClassRef kept;
  EXPECT_EQ(kept.get(), nullptr);
  jclass strings = env->FindClass("java/lang/String");
  jclass integers = env->FindClass("java/lang/Integer");
  ASSERT_TRUE(kept.keep(env, strings));
  // A local reference dies with its native frame, so the holder has to make a global one of its
  // own.
  EXPECT_EQ(env->GetObjectRefType(kept.get()), JNIGlobalRefType);
  EXPECT_TRUE(env->IsSameObject(kept.get(), strings));
  ASSERT_TRUE(kept.keep(env, integers));
  EXPECT_TRUE(env->IsSameObject(kept.get(), integers));
  // The local references stay the caller's to release; keep() did not take them over.
  env->DeleteLocalRef(strings);
  env->DeleteLocalRef(integers);
  // Exchange hands the kept reference to the caller, who must delete it, and leaves the holder
  // empty.
  env->DeleteGlobalRef(kept.exchange(nullptr));
  EXPECT_EQ(kept.get(), nullptr);
}

}  // namespace
