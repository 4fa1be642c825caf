#pragma once
// Fills the registration points that the pet, outing, furniture and AR stores
// serve: the handlers of flows 38, 39, 41 and 67 and the main pet's name for the
// shared text helpers. The store root runs it when it registers; idempotent.
class SocialStoreServices {
public:
    static void Register();
};
