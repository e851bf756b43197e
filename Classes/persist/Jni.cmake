# The JNI headers of the machine's JDK. FindJNI needs JAVA_HOME; when it is
# not given, it is the JDK that the javac on the path belongs to.
if(NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  find_program(KOB_JAVAC javac REQUIRED)
  file(REAL_PATH "${KOB_JAVAC}" kob_javac_real)
  get_filename_component(kob_jdk_bin "${kob_javac_real}" DIRECTORY)
  get_filename_component(JAVA_HOME "${kob_jdk_bin}" DIRECTORY)
endif()
find_package(JNI REQUIRED COMPONENTS JVM)
