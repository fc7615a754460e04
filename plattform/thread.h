// plattform/thread.h - threads with a chosen stack size.
#pragma once
#include <cstddef>

using ThreadProzedur = unsigned (*)(void* argument);

class Thread_t;

// Starts prozedur(argument) on a new thread; null when the thread could not be started.
Thread_t* ThreadStarten(ThreadProzedur prozedur, void* argument, size_t stapelGroesse);

// Waits until the thread has ended, then frees its handle. Accepts null.
void ThreadBeenden(Thread_t* thread);

// Gives the processor to another ready thread, if there is one.
void ThreadAbgeben();
