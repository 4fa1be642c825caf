/*
 * Answers calls on Android and plug-in Java classes with C++ code. StandInClassDefinitions returns
 * a table of classes, whose members pair a JVM signature with a body. A body returns true, with
 * its result in the JavaValue, or false with the text of a Java exception in the error string.
 * Device facts are read from DeviceSettings at call time, while debug lines and recorded
 * exceptions collect in one shared state behind a mutex, which the functions before the table copy
 * out or clear.
 */
#include "engine/android/AndroidClasses.h"

#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/DeviceSettings.h"

namespace engine::android {
namespace {

// Output gathered from the method bodies. Each reader and writer here takes the mutex first,
// because calls may come from several threads; new code that touches the lists must do the same.
struct StandInState {
    std::mutex mutex;
    std::vector<RecordedException> exceptions;
    std::vector<std::string> debugLog;
};

StandInState& State() {
    // The object is created on first use and never deleted, so a call made while other statics are
    // being destroyed still finds a valid mutex and lists.
    static StandInState* s = new StandInState();
    return *s;
}

using Body = decltype(JavaMethod::body);

JavaMethod Method(std::string signature, Body body = nullptr) {
    return JavaMethod{std::move(signature), std::move(body)};
}

// Gives null for a missing argument, for one that is not an object and for a null object, so
// callers need a single test.
JavaRef ObjectArg(std::vector<JavaValue>& args, size_t i) {
    if (i >= args.size()) return nullptr;
    auto* r = std::get_if<JavaRef>(&args[i]);
    return r ? *r : nullptr;
}

// Gives 0 for a missing argument or one that does not hold an int32_t; other number types are not
// converted.
int IntArg(std::vector<JavaValue>& args, size_t i) {
    if (i >= args.size()) return 0;
    if (auto* v = std::get_if<int32_t>(&args[i])) return *v;
    return 0;
}

// Must run before a body indexes args, because bodies such as the Exception constructor read
// args[0] without a bounds check of their own. On a mismatch it fills in the exception text, and
// the caller returns false.
bool ArgCount(std::vector<JavaValue>& args, size_t n, std::string& error) {
    if (args.size() == n) return true;
    error = "java.lang.IllegalArgumentException: wrong number of arguments";
    return false;
}

// Body for methods that need no effect: it checks the number of arguments, leaves the result
// untouched and stores nothing. The count is captured by value, since the body outlives this call.
Body Recorded(size_t argCount) {
    return [argCount](JavaObject*, std::vector<JavaValue>& args, JavaValue&, std::string& error) {
        return ArgCount(args, argCount, error);
    };
}

// Starts a definition with a name and superclass only; constructors, methods and fields are added
// by the caller.
JavaClassDef Platform(const char* name, const char* super = "java.lang.Object") {
    JavaClassDef d;
    d.name = name;
    d.superClass = super;
    return d;
}

}  // namespace

// Returns a copy made under the lock, so the caller can walk it while other threads go on
// recording.
std::vector<RecordedException> FirebaseRecordedExceptions() {
    StandInState& s = State();
    std::lock_guard lock(s.mutex);
    return s.exceptions;
}

std::vector<std::string> AndroidDebugLog() {
    StandInState& s = State();
    std::lock_guard lock(s.mutex);
    return s.debugLog;
}

// Empties both lists under one lock, so no reader sees one cleared and the other still full.
// Device settings keep their values.
void ResetStandInState() {
    StandInState& s = State();
    std::lock_guard lock(s.mutex);
    s.exceptions.clear();
    s.debugLog.clear();
}

// Builds a new table on each call. Classes refer to each other by name, both as superclass and in
// the className of the objects that bodies create, so renaming one means changing its uses as
// well.
std::vector<JavaClassDef> StandInClassDefinitions() {
    std::vector<JavaClassDef> defs;

    defs.push_back(Platform("java.lang.Object", ""));
    defs.push_back(Platform("java.lang.String"));
    defs.push_back(Platform("java.lang.Throwable"));
    {
        JavaClassDef d = Platform("java.lang.Exception", "java.lang.Throwable");
        d.constructors.push_back(Method("(Ljava/lang/String;)V",
                                        [](JavaObject* self, std::vector<JavaValue>& args, JavaValue&, std::string& e) {
                                            if (!ArgCount(args, 1, e)) return false;
                                            // recordException looks up this field by the same
                                            // name.
                                            self->fields["message"] = JavaText(args[0]);
                                            return true;
                                        }));
        d.methods["setStackTrace"] =
            Method("([Ljava/lang/StackTraceElement;)V",
                   [](JavaObject* self, std::vector<JavaValue>& args, JavaValue&, std::string& e) {
                       if (!ArgCount(args, 1, e)) return false;
                       // The value is stored as passed, whatever its type; recordException checks
                       // that it is an array object when it reads the frames.
                       self->fields["stackTrace"] = args[0];
                       return true;
                   });
        defs.push_back(std::move(d));
    }
    {
        JavaClassDef d = Platform("java.lang.StackTraceElement");
        d.constructors.push_back(Method("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                                        [](JavaObject* self, std::vector<JavaValue>& args, JavaValue&, std::string& e) {
                                            if (!ArgCount(args, 4, e)) return false;
                                            // These four field names are the ones recordException
                                            // reads for each frame. The line number stays an
                                            // integer, while the others are stored as text.
                                            self->fields["declaringClass"] = JavaText(args[0]);
                                            self->fields["methodName"] = JavaText(args[1]);
                                            self->fields["fileName"] = JavaText(args[2]);
                                            self->fields["lineNumber"] = IntArg(args, 3);
                                            return true;
                                        }));
        defs.push_back(std::move(d));
    }
    {
        JavaClassDef d = Platform("android.util.Log");
        d.staticMethods["d"] = Method("(Ljava/lang/String;Ljava/lang/String;)I",
                                      [](JavaObject*, std::vector<JavaValue>& args, JavaValue& r, std::string& e) {
                                          if (!ArgCount(args, 2, e)) return false;
                                          StandInState& s = State();
                                          std::lock_guard lock(s.mutex);
                                          // Tag "Net" and message "up" give the line "D/Net: up".
                                          s.debugLog.push_back("D/" + JavaText(args[0]) + ": " + JavaText(args[1]));
                                          // The signature ends in I, so the result must be set to
                                          // an int32_t even though the value carries no
                                          // information.
                                          r = int32_t{0};
                                          return true;
                                      });
        defs.push_back(std::move(d));
    }
    {
        // The launching intent's data (the launch URL) is the device setting
        // "android.intent.data"; without it getDataString gives null.
        JavaClassDef d = Platform("android.content.Intent");
        d.methods["getDataString"] = Method("()Ljava/lang/String;",
                                            [](JavaObject*, std::vector<JavaValue>& args, JavaValue& r, std::string& e) {
                                                if (!ArgCount(args, 0, e)) return false;
                                                // Has decides between a string and Java null, which
                                                // is std::monostate here, so the caller can tell a
                                                // start without launch data.
                                                if (DeviceSettings::Has("android.intent.data"))
                                                    r = DeviceSettings::Get("android.intent.data");
                                                else
                                                    r = std::monostate{};
                                                return true;
                                            });
        defs.push_back(std::move(d));
    }
    {
        // The application's facts are device settings: "android.package_name"
        // (default "com.tessora.zy1tw"), "android.version_code" (default 1) and
        // "android.obb_dir", the expansion-file folder (default: "obb" in the
        // persistent data folder).
        JavaClassDef d = Platform("android.content.Context");
        d.methods["getPackageName"] = Method("()Ljava/lang/String;",
                                             [](JavaObject*, std::vector<JavaValue>& args, JavaValue& r, std::string& e) {
                                                 if (!ArgCount(args, 0, e)) return false;
                                                 // getPackageInfo uses the same setting with the same
                                                 // default. The two defaults must stay equal, or an
                                                 // application asking for its own package would get
                                                 // NameNotFoundException while the setting is absent.
                                                 r = DeviceSettings::Get("android.package_name", "com.tessora.zy1tw");
                                                 return true;
                                             });
        d.methods["getPackageManager"] = Method("()Landroid/content/pm/PackageManager;",
                                                [](JavaObject*, std::vector<JavaValue>& args, JavaValue& r, std::string& e) {
                                                    if (!ArgCount(args, 0, e)) return false;
                                                    // The object carries just its class name; what it
                                                    // can do is in the PackageManager definition below.
                                                    auto pm = std::make_shared<JavaObject>();
                                                    pm->className = "android.content.pm.PackageManager";
                                                    r = pm;
                                                    return true;
                                                });
        d.methods["getObbDir"] = Method("()Ljava/io/File;",
                                        [](JavaObject*, std::vector<JavaValue>& args, JavaValue& r, std::string& e) {
                                            if (!ArgCount(args, 0, e)) return false;
                                            auto file = std::make_shared<JavaObject>();
                                            file->className = "java.io.File";
                                            // The folder goes into "path", the field that
                                            // getCanonicalPath reads. With a data folder of
                                            // /data/app and no setting, it is /data/app/obb.
                                            file->fields["path"] = DeviceSettings::Get(
                                                "android.obb_dir", Application::persistentDataPath() + "/obb");
                                            r = file;
                                            return true;
                                        });
        defs.push_back(std::move(d));
    }
    {
        JavaClassDef d = Platform("android.content.pm.PackageManager");
        // Knows one package, the application itself; another name fails as it would on a device.
        // The second argument, the flags, is counted but not used.
        d.methods["getPackageInfo"] =
            Method("(Ljava/lang/String;I)Landroid/content/pm/PackageInfo;",
                   [](JavaObject*, std::vector<JavaValue>& args, JavaValue& r, std::string& e) {
                       if (!ArgCount(args, 2, e)) return false;
                       if (JavaText(args[0]) != DeviceSettings::Get("android.package_name", "com.tessora.zy1tw")) {
                           e = "android.content.pm.PackageManager$NameNotFoundException: " + JavaText(args[0]);
                           return false;
                       }
                       auto info = std::make_shared<JavaObject>();
                       info->className = "android.content.pm.PackageInfo";
                       // The version is narrowed to int32_t because a Java int field holds that
                       // type.
                       info->fields["versionCode"] = static_cast<int32_t>(DeviceSettings::GetInt("android.version_code", 1));
                       r = info;
                       return true;
                   });
        defs.push_back(std::move(d));
    }
    // Needs no methods: getPackageInfo sets versionCode directly on the object it returns.
    defs.push_back(Platform("android.content.pm.PackageInfo"));
    {
        JavaClassDef d = Platform("java.io.File");
        d.methods["getCanonicalPath"] = Method("()Ljava/lang/String;",
                                               [](JavaObject* self, std::vector<JavaValue>& args, JavaValue& r,
                                                  std::string& e) {
                                                   if (!ArgCount(args, 0, e)) return false;
                                                   // Returns the stored path unchanged; links and ".."
                                                   // parts are not resolved.
                                                   r = JavaText(self->fields["path"]);
                                                   return true;
                                               });
        defs.push_back(std::move(d));
    }
    {
        // Derives straight from Object here, not from Context as on Android, so getPackageName and
        // the other context methods are reached through getApplicationContext.
        JavaClassDef d = Platform("android.app.Activity");
        d.methods["getApplicationContext"] = Method("()Landroid/content/Context;",
                                                    [](JavaObject*, std::vector<JavaValue>& args, JavaValue& r,
                                                       std::string& e) {
                                                        if (!ArgCount(args, 0, e)) return false;
                                                        // Each call makes a new context. Two of them are
                                                        // different objects but give the same answers, since
                                                        // the context methods read the device settings and
                                                        // keep nothing in the object. The intent below works
                                                        // the same way.
                                                        auto context = std::make_shared<JavaObject>();
                                                        context->className = "android.content.Context";
                                                        r = context;
                                                        return true;
                                                    });
        d.methods["getIntent"] = Method("()Landroid/content/Intent;",
                                        [](JavaObject*, std::vector<JavaValue>& args, JavaValue& r, std::string& e) {
                                            if (!ArgCount(args, 0, e)) return false;
                                            auto intent = std::make_shared<JavaObject>();
                                            intent->className = "android.content.Intent";
                                            r = intent;
                                            return true;
                                        });
        defs.push_back(std::move(d));
    }
    {
        JavaClassDef d = Platform(kPlayerClass, "android.app.Activity");
        // One activity is made per table and held by the static field, so reading currentActivity
        // again gives the same object. Its class name is the plain Activity, not the player class
        // that holds the field.
        auto activity = std::make_shared<JavaObject>();
        activity->className = "android.app.Activity";
        d.staticFields["currentActivity"] = activity;
        defs.push_back(std::move(d));
    }

    // --- the maker's plug-in classes ---
    {
        // The methods of this class only check their argument count. Each number has to match the
        // parameters in its signature, as with the six strings and Recorded(6) of setRedirectInfo.
        // testCrash therefore returns normally.
        JavaClassDef d = Platform("com.tessora.plugin.CrashHandler");
        d.staticMethods["init"] = Method("(Landroid/app/Activity;)V", Recorded(1));
        d.staticMethods["setGLInfo"] = Method("(Ljava/lang/String;)V", Recorded(1));
        d.staticMethods["exceptionCrash"] =
            Method("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", Recorded(3));
        d.staticMethods["includeFile"] = Method("(Ljava/lang/String;Ljava/lang/String;)V", Recorded(2));
        d.staticMethods["testCrash"] = Method("()V", Recorded(0));
        d.staticMethods["log_GameStart"] =
            Method("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                   Recorded(5));
        d.staticMethods["setRedirectInfo"] = Method(
            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
            "String;)V",
            Recorded(6));
        defs.push_back(std::move(d));
    }
    {
        JavaClassDef d = Platform("com.tessora.plugin.Battery");
        d.constructors.push_back(Method("(Landroid/app/Activity;)V",
                                        [](JavaObject*, std::vector<JavaValue>& args, JavaValue&, std::string& e) {
                                            if (!ArgCount(args, 1, e)) return false;
                                            // A null activity, or an argument that is not an
                                            // object, fails the constructor the way a Java null
                                            // pointer would.
                                            if (!ObjectArg(args, 0)) {
                                                e = "java.lang.NullPointerException: no activity";
                                                return false;
                                            }
                                            return true;
                                        }));
        d.methods["onDestroy"] = Method("()V", Recorded(0));
        // The level is read from the settings on each call, so a change shows at once; without a
        // setting it is 1.0. This body and the charging one below do not check the argument count.
        d.methods["GetBatteryPct"] =
            Method("()F", [](JavaObject*, std::vector<JavaValue>&, JavaValue& r, std::string&) {
                r = DeviceSettings::GetFloat("battery.level", 1.0f);
                return true;
            });
        d.methods["IsBatteryCharging"] =
            Method("()Z", [](JavaObject*, std::vector<JavaValue>&, JavaValue& r, std::string&) {
                r = DeviceSettings::GetBool("battery.charging", false);
                return true;
            });
        defs.push_back(std::move(d));
    }
    {
        JavaClassDef d = Platform("com.tessora.sdk.ibridge.Firebase");
        // Copies the exception into plain C++ data, so later changes to the Java object do not
        // alter the record. An exception with the message "boom" and two trace elements, one of
        // them null, gives one record with one frame.
        d.staticMethods["recordException"] = Method(
            "(Ljava/lang/Throwable;)V", [](JavaObject*, std::vector<JavaValue>& args, JavaValue&, std::string& e) {
                if (!ArgCount(args, 1, e)) return false;
                JavaRef ex = ObjectArg(args, 0);
                // The null test has to come first, because className is read through the
                // reference. IsA is there to accept subclasses such as java.lang.Exception as
                // well.
                if (!ex || !AndroidRuntime::IsA(ex->className, "java.lang.Throwable")) {
                    e = "java.lang.IllegalArgumentException: not a Throwable";
                    return false;
                }
                RecordedException rec;
                rec.className = ex->className;
                // Uses find rather than the index operator, so an exception without a message does
                // not gain an empty field by being recorded.
                if (auto it = ex->fields.find("message"); it != ex->fields.end()) rec.message = JavaText(it->second);
                if (auto it = ex->fields.find("stackTrace"); it != ex->fields.end())
                    if (auto* arr = std::get_if<JavaRef>(&it->second); arr && *arr)
                        for (auto& el : (*arr)->elements) {
                            auto* frame = std::get_if<JavaRef>(&el);
                            // Null or non-object elements are skipped, so a record can hold fewer
                            // frames than the array has elements.
                            if (!frame || !*frame) continue;
                            RecordedFrame f;
                            auto& fl = (*frame)->fields;
                            f.className = JavaText(fl["declaringClass"]);
                            f.methodName = JavaText(fl["methodName"]);
                            f.fileName = JavaText(fl["fileName"]);
                            // If the field is not an int32_t, the frame keeps the default line
                            // number of RecordedFrame.
                            if (auto* n = std::get_if<int32_t>(&fl["lineNumber"])) f.lineNumber = *n;
                            rec.stackTrace.push_back(std::move(f));
                        }
                StandInState& s = State();
                // The lock is taken once the record is complete, so other threads wait only for
                // the push and not for the text conversion.
                std::lock_guard lock(s.mutex);
                s.exceptions.push_back(std::move(rec));
                return true;
            });
        defs.push_back(std::move(d));
    }
    return defs;
}

}  // namespace engine::android
