#pragma once

// This test process's id, for names of scratch files that parallel test
// processes must not share. Under node (the web build's tests) the program's
// own getpid() is the same constant in every process; node's is not.
int ProcessId();
