// Brennola: the program's entry.
#include "app/application.h"
#include "app/startup.h"
#include "ui/Unit1.h"

int main(int argc, char* argv[]) {
    // The form is created inside this callback, on the application object that RunProgram passes
    // in.
    return brennola::RunProgram(argc, argv, [](brennola::TApplication& application) {
        application.CreateForm(brennola::FrmBrennola);
    });
}
