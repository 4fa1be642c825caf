-- The sample world's accounts, kept in a file of their own (zy-server --accounts FILE)
-- so that a second login, also after a restart, finds the same player. Without a
-- file they live as long as the process.
--
-- The file is data, never run: a first line "# zy-server accounts 1", then one
-- line per account, its fields separated by tabs in the order of FIELDS, with
-- "%", tab, CR and LF written as "%25", "%09", "%0D" and "%0A". PlayerID 0 is an
-- account without a character. It is rewritten whole through a temporary file,
-- so a crash leaves the old or the new file, never half of one.
Accounts = { byName = {}, order = {}, nextId = 10001 }

local HEADER = "# zy-server accounts 1"
local FIELDS = { "Account", "PlayerID", "PlayerLastName", "PlayerFirstName", "PlayerLv", "Exp",
                 "CreateCharacterTime" }
local NUMBERS = { PlayerID = true, PlayerLv = true, Exp = true, CreateCharacterTime = true }

local function Encode(text)
    return (tostring(text):gsub("[%%\t\r\n]", function(c) return string.format("%%%02X", c:byte()) end))
end

local function Decode(text)
    return (text:gsub("%%(%x%x)", function(h) return string.char(tonumber(h, 16)) end))
end

local function Split(line)
    local parts = {}
    for part in (line .. "\t"):gmatch("([^\t]*)\t") do parts[#parts + 1] = Decode(part) end
    return parts
end

local function Add(record)
    if Accounts.byName[record.Account] == nil then Accounts.order[#Accounts.order + 1] = record.Account end
    Accounts.byName[record.Account] = record
    if record.PlayerID >= Accounts.nextId then Accounts.nextId = record.PlayerID + 1 end
end

function Accounts.Load()
    local path = server.accounts_file
    if path == nil or path == "" then
        server.log("accounts: no accounts file, accounts last as long as this process")
        return
    end
    local file = io.open(path, "rb")
    if not file then return end  -- a first run
    local first = file:read("*l")
    if first ~= HEADER then
        file:close()
        server.log("accounts: " .. path .. " is no accounts file; it is left alone and not written")
        Accounts.readOnly = true
        return
    end
    local skipped = 0
    for line in file:lines() do
        line = line:gsub("\r$", "")
        local parts = Split(line)
        local record = {}
        for i, name in ipairs(FIELDS) do
            local value = parts[i] or ""
            record[name] = NUMBERS[name] and (tonumber(value) or 0) or value
        end
        if record.Account ~= "" and #parts == #FIELDS then Add(record) else skipped = skipped + 1 end
    end
    file:close()
    if skipped > 0 then server.log("accounts: " .. skipped .. " unreadable lines skipped") end
end

function Accounts.Save()
    local path = server.accounts_file
    if path == nil or path == "" or Accounts.readOnly then return true end
    local temp = path .. ".tmp"
    local file, err = io.open(temp, "wb")
    if not file then
        server.log("accounts: cannot write " .. temp .. ": " .. tostring(err))
        return false
    end
    local lines = { HEADER }
    for _, name in ipairs(Accounts.order) do
        local record = Accounts.byName[name]
        local parts = {}
        for i, field in ipairs(FIELDS) do parts[i] = Encode(record[field]) end
        lines[#lines + 1] = table.concat(parts, "\t")
    end
    local ok = file:write(table.concat(lines, "\n") .. "\n")
    ok = file:close() and ok
    if ok then ok, err = os.rename(temp, path) end
    if not ok then
        server.log("accounts: cannot replace " .. path .. ": " .. tostring(err))
        os.remove(temp)
        return false
    end
    return true
end

function Accounts.Find(account)
    return Accounts.byName[account]
end

-- A new account: with a sample character unless its name starts with "new"
-- (those create their character in the story first, as the game-data answer says).
function Accounts.Create(account)
    local record = { Account = account, PlayerID = 0, PlayerLastName = "", PlayerFirstName = "", PlayerLv = 0,
                     Exp = 0, CreateCharacterTime = 0 }
    if account:sub(1, 3) ~= "new" then
        record.PlayerID = Accounts.nextId
        record.PlayerLastName, record.PlayerFirstName = "星野", "光"
        record.PlayerLv, record.CreateCharacterTime = 1, server.now()
    end
    Add(record)
    Accounts.Save()
    return record
end

Accounts.Load()
