#pragma once
// The program entry and the forms it creates at start-up.

// The whole program: single-instance check, application title, the forms in
// their order, the event loop, the forms destroyed. Always returns 0.
int RunNorvane(int argc, char** argv);

// Removes the temporary files a killed run of ours left in the program
// folder (the device list's) and in Config/Temp (the TFTP uploads'). Run
// once the single-instance lock is held.
void RemoveOwnLeftovers();

// Creates, in this order, MainForm (its FormCreate runs now),
// Config_KXR_3460, CheckForm, SetIPForm and WizardForm1930. A form whose
// creation fails is shown like any exception and the next one is made.
void CreateProgramForms();
// Destroys them in the reverse order; MainForm goes last, so its
// FormDestroy runs after the configuration forms are gone.
void DestroyProgramForms();
