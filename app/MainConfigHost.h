#pragma once
// The main window's side of the configuration forms' host interface
// (config/ConfigHost.h): start-up installs it once the main window exists,
// shutdown removes it after the forms are gone.
void InstallMainConfigHost();
void RemoveMainConfigHost();
