#pragma once
// Registers the tour concert screens' classes and fills the openers other
// screens reach the hub through.
void RegisterTourTypes();
