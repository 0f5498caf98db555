/*
 * Names the calling thread through pthread_setname_np on its own pthread handle.
 */
#include "platform/thread_name.h"

#include <pthread.h>

namespace tabrino::platform {

void nameThisThread(const char* name) { pthread_setname_np(pthread_self(), name); }

}  // namespace tabrino::platform
