-- Demo shop: a small Swiss bookshop to try the program on, loaded on top of data/schema.sql
-- into an empty database. Every name, number and address here is invented.

SET NAMES utf8mb4;

-- Value tables ------------------------------------------------------------------------------

INSERT INTO vatrates (id, rate, isDefault) VALUES
(1, 2.40, 1),
(2, 7.60, 0),
(3, 8.00, 0);

INSERT INTO categories (id, name, isDefault) VALUES
(1, 'Novel', 1),
(2, 'Children', 0),
(3, 'School', 0),
(4, 'Travel & Hiking', 0),
(5, 'History', 0),
(6, 'Cookery', 0),
(7, 'Poetry', 0),
(8, 'Art', 0),
(9, 'Nature & Science', 0);

INSERT INTO displaycategories (id, name, isDefault) VALUES
(1, 'New arrivals', 0),
(2, 'Shelf', 1),
(3, 'Window', 0),
(4, 'School corner', 0);

INSERT INTO bindings (id, name, isDefault) VALUES
(1, 'Paperback', 1),
(2, 'Hardcover', 0),
(3, 'Pocket', 0),
(4, 'Spiral', 0);

INSERT INTO publishers (id, name, isDefault) VALUES
(1, 'Éditions du Petit Lac', 1),
(2, 'Aarehaus Verlag', 0),
(3, 'Éditions Montfleury', 0),
(4, 'Atelier Rhône & Jura', 0);

INSERT INTO authortypes (id, name, isDefault) VALUES
(1, 'Author', 1),
(2, 'Translator', 0),
(3, 'Illustrator', 0),
(4, 'Editor', 0);

INSERT INTO ordertreatments (id, name, isDefault) VALUES
(1, 'Collect in shop', 1),
(2, 'Send by post', 0),
(3, 'Phone on arrival', 0),
(4, 'Deliver to school', 0);

INSERT INTO paymentmethods (id, name, isDefault) VALUES
(1, 'Invoice 30 days', 1),
(2, 'Invoice 60 days', 0),
(3, 'Prepayment', 0),
(4, 'Direct debit', 0);

INSERT INTO countries (id, name, isDefault) VALUES
(1, 'Switzerland', 1),
(2, 'France', 0),
(3, 'Germany', 0),
(4, 'Italy', 0),
(5, 'Austria', 0);

-- Types offered for clients (0) and for suppliers (1), each view with its own default.
INSERT INTO addresstypes (id, name, supplierAddressType, isDefault) VALUES
(1, 'Home', 0, 1),
(2, 'Work', 0, 0),
(3, 'Billing', 0, 0),
(4, 'Office', 1, 1),
(5, 'Warehouse', 1, 0);

INSERT INTO phonetypes (id, name, supplierPhoneType, isDefault) VALUES
(1, 'Home', 0, 1),
(2, 'Mobile', 0, 0),
(3, 'Work', 0, 0),
(4, 'Office', 1, 1),
(5, 'Fax', 1, 0),
(6, 'Orders', 1, 0);

INSERT INTO places (id, countries_id, place, postcode) VALUES
(1, 1, 'Lausanne', '1003'),
(2, 1, 'Genève', '1204'),
(3, 1, 'Neuchâtel', '2000'),
(4, 1, 'Fribourg', '1700'),
(5, 1, 'Sion', '1950'),
(6, 1, 'Vevey', '1800'),
(7, 1, 'Montreux', '1820'),
(8, 1, 'Bern', '3011'),
(9, 1, 'Zürich', '8001'),
(10, 1, 'Olten', '4600'),
(11, 2, 'Annecy', '74000'),
(12, 2, 'Lyon', '69002');

-- Contacts ----------------------------------------------------------------------------------

-- Suppliers: orderMethod 0 fax printout, 1 e-mail, 2 CSV file.
INSERT INTO contacts (id, paymentmethods_id, contactType, isSupplier, isClient, accountNumber,
                      orderMethod, companyName, contactName, email, website, usualDiscount, title,
                      lastName, firstName, preferredLanguage, note, default_addresses_id,
                      default_phones_id) VALUES
(1, 1, 1, 1, 0, 'LPL-20417', 1, 'Diffusion Romande SA', 'Nadia Perrenoud',
 'commandes@diffusion-romande.example', 'http://www.diffusion-romande.example', 0, '', '', '', 'French',
 'Delivers on Tuesdays and Fridays.', 1, 1),
(2, 2, 1, 1, 0, '88-3310', 0, 'Librairie Centrale de Distribution', 'Marc Oberson',
 '', '', 0, '', '', '', 'French', 'Orders by fax only.', 2, 3),
(3, 1, 1, 1, 0, 'CH-77812', 2, 'Alpen Buchvertrieb AG', 'Ursula Zbinden',
 'bestellung@alpenbuch.example', 'http://www.alpenbuch.example', 0, '', '', '', 'English',
 'CSV order files are uploaded on their website.', 3, 5);

-- Clients: contactType 0 individual, 1 school or company.
INSERT INTO contacts (id, paymentmethods_id, contactType, isSupplier, isClient, accountNumber,
                      orderMethod, companyName, contactName, email, website, usualDiscount, title,
                      lastName, firstName, preferredLanguage, deposit, noPublicity, note,
                      default_addresses_id, default_phones_id) VALUES
(4, 0, 0, 0, 1, '', 0, '', '', 'helene.bovard@mail.example', '', 0, 'Mrs', 'Bovard', 'Hélène', 'French',
 20.00, 0, 'Reads every new Lavaux novel.', 4, 6),
(5, 0, 0, 0, 1, '', 0, '', '', 'j.muller@mail.example', '', 5, 'Mr', 'Müller', 'Jürg', 'English',
 0.00, 1, '', 5, 7),
(6, 0, 0, 0, 1, '', 0, '', '', '', '', 0, 'Miss', 'Chappuis', 'Léa', 'French',
 0.00, 0, '', 6, 9),
(7, 0, 1, 0, 1, '', 0, 'Collège de la Rive', 'Pierre-Alain Rochat', 'secretariat@college-rive.example', '',
 10, '', '', '', 'French', 0.00, 0, 'Set books ordered each June for the autumn term.', 7, 10),
(8, 0, 0, 0, 1, '', 0, '', '', 'o.d''andrea@mail.example', '', 0, 'Mr', 'D''Andrea', 'Olivier', 'French',
 0.00, 0, '', 9, 11);

INSERT INTO addresses (id, places_id, addresstypes_id, contacts_id, street1, street2, street3, isDefault, note) VALUES
(1, 1, 4, 1, 'Chemin des Presses 12', 'Case postale 88', '', 1, ''),
(2, 4, 4, 2, 'Route de la Glâne 140', '', '', 1, ''),
(3, 10, 4, 3, 'Industriestrasse 31', '', '', 1, ''),
(4, 6, 1, 4, 'Rue du Simplon 5', '', '', 1, ''),
(5, 8, 1, 5, 'Kramgasse 47', '', '', 1, ''),
(6, 7, 1, 6, 'Avenue des Alpes 22', 'c/o Famille Chappuis', '', 1, ''),
(7, 1, 2, 7, 'Avenue de Rhodanie 2', 'Bibliothèque', '', 1, 'Deliveries through the back entrance.'),
(8, 1, 3, 7, 'Avenue de Rhodanie 2', 'Comptabilité', '', 0, 'Invoices only.'),
(9, 2, 1, 8, 'Rue de Carouge 61', '', '', 1, '');

INSERT INTO phones (id, phonetypes_id, contacts_id, phoneNumber, isDefault, note) VALUES
(1, 4, 1, '021 555 10 20', 1, ''),
(2, 6, 1, '021 555 10 29', 0, 'Orders desk'),
(3, 5, 2, '026 555 44 01', 1, 'Send orders here'),
(4, 4, 2, '026 555 44 00', 0, ''),
(5, 4, 3, '062 555 73 10', 1, ''),
(6, 1, 4, '021 555 61 34', 1, ''),
(7, 2, 5, '079 555 12 88', 1, ''),
(8, 1, 5, '031 555 02 47', 0, 'Evenings'),
(9, 2, 6, '078 555 90 03', 1, ''),
(10, 3, 7, '021 555 37 00', 1, 'Secretariat, mornings'),
(11, 1, 8, '022 555 18 76', 1, '');

-- Books and authors -------------------------------------------------------------------------

INSERT INTO authors (id, lastName, firstName, note) VALUES
(1, 'Cuendet', 'Sylvie', ''),
(2, 'Rossier', 'Jean-Daniel', ''),
(3, 'Favre', 'Antoine', 'Historian, lives in Nyon.'),
(4, 'Pittet', 'Maude', ''),
(5, 'Girardin', 'Luc', ''),
(6, 'Ducret', 'Agnès', ''),
(7, 'Monnier', 'Raphaël', ''),
(8, 'Vuilleumier', 'Claire', ''),
(9, 'Jaccard', 'Étienne', ''),
(10, 'Collectif', '', 'Teaching team of the Collège de la Rive.'),
(11, 'Brunner', 'Thomas', ''),
(12, 'Keller', 'Anna', ''),
(13, 'Hofstetter', 'Ruedi', ''),
(14, 'Caflisch', 'Men', ''),
(15, 'Schneider-Pasche', 'Regula', ''),
(16, 'Berthoud', 'Yves', ''),
(17, 'Zahnd', 'Corinne', ''),
(18, 'Dubois', 'Marianne', ''),
(19, 'Perret', 'Olivier', ''),
(20, 'Golay', 'Simone', ''),
(21, 'Aebi', 'Nicolas', 'Illustrator.'),
(22, 'Rochat', 'Isabelle', 'Translator.');

-- list_authors_id is the author shown in lists; shippingCategory 0 free, 1 letter, 2 parcel.
INSERT INTO books (ISBN, contacts_id, vatrates_id, bindings_id, displaycategories_id, categories_id,
                   publishers_id, title, volume, edition, level, price, quantity, keyword, note,
                   list_authors_id, shippingCategory, hideInWebsite, toppick) VALUES
('2884120017', 1, 1, 1, 2, 1, 1, 'Les Hivers de Lavaux', '', '2nd edition', '', 29.80, 4, 'vineyard lake winter', '', 1, 2, 0, 1),
('2884120025', 1, 1, 2, 3, 1, 1, 'La Maison des Deux Rives', '', '', '', 34.00, 2, 'family Rhône', '', 1, 2, 0, 0),
('2884120033', 1, 1, 3, 2, 1, 1, 'Le Dernier Train pour Sion', '', '', '', 12.50, 7, 'railway Valais', 'Pocket edition of the 2019 novel.', 2, 1, 0, 0),
('2884120041', 1, 1, 1, 1, 5, 1, 'Petite Histoire du Léman', '', '', '', 24.00, 3, 'history lake Geneva', '', 3, 2, 0, 0),
('288412005X', 1, 1, 1, 2, 2, 1, 'Mimi et le Chamois', '', '', '5-7 years', 18.90, 6, 'mountain animals', '', 4, 1, 0, 1),
('2884120068', 1, 1, 2, 2, 2, 1, 'Mimi au Marché de Vevey', '', '', '5-7 years', 19.90, 5, 'market', '', 4, 1, 0, 0),
('2884120076', 1, 1, 1, 1, 4, 1, 'Chemins du Jura', '', '', '', 32.00, 2, 'hiking Jura', 'Maps folded inside the back cover.', 5, 2, 0, 0),
('2884120084', 1, 1, 1, 1, 6, 1, 'Fondue, Raclette & Cie', '', '', '', 39.00, 3, 'cheese recipes', '', 6, 2, 0, 0),
('2906150010', 1, 1, 1, 2, 1, 3, 'L''Horloger de Neuchâtel', '', '', '', 27.50, 3, 'watchmaking', '', 2, 2, 0, 0),
('2906150029', 1, 1, 3, 2, 1, 3, 'Brouillard sur la Broye', '', '', '', 11.00, 8, 'crime Fribourg', '', 7, 1, 0, 0),
('2906150037', 1, 1, 1, 2, 7, 3, 'Carnets de Neige', '', '', '', 21.00, 1, 'poems winter', '', 8, 1, 1, 0),
('2906150045', 1, 1, 2, 1, 8, 3, 'Peindre la Lumière', '', '', '', 68.00, 1, 'painting light', 'Large format.', 9, 2, 0, 0),
('2906150053', 1, 1, 1, 4, 3, 3, 'Grammaire Française, Exercices', '', '', 'Secondary', 26.40, 12, 'school grammar', 'Set book for the Collège.', 10, 2, 0, 0),
('2906150061', 1, 1, 1, 4, 3, 3, 'Grammaire Française, Corrigés', '', '', 'Secondary', 14.20, 6, 'school grammar', '', 10, 1, 0, 0),
('3905220016', 3, 1, 2, 2, 1, 2, 'Der Uhrmacher von Biel', '', '', '', 36.00, 2, 'Biel novel', '', 11, 2, 0, 0),
('3905220024', 3, 1, 1, 2, 1, 2, 'Schnee über dem Aaretal', '', '', '', 28.00, 3, 'Bern winter', '', 11, 2, 0, 0),
('3905220032', 3, 1, 3, 2, 2, 2, 'Die kleine Gämse', '', '', '4-6 years', 16.80, 5, 'animals', '', 12, 1, 0, 1),
('3905220040', 3, 1, 1, 1, 5, 2, 'Zürich, eine Stadtgeschichte', '1', '', '', 45.00, 1, 'history Zürich', 'Two volumes.', 13, 2, 0, 0),
('3905220059', 3, 1, 1, 1, 5, 2, 'Zürich, eine Stadtgeschichte', '2', '', '', 45.00, 1, 'history Zürich', 'Two volumes.', 13, 2, 0, 0),
('3905220067', 3, 1, 1, 1, 4, 2, 'Wandern im Engadin', '', '3rd edition', '', 29.00, 4, 'hiking Graubünden', '', 14, 2, 0, 0),
('3905220075', 3, 1, 1, 4, 3, 2, 'Deutsch für die Romandie', '', '', 'Beginner', 32.50, 10, 'school German', '', 15, 2, 0, 0),
('3905220083', 3, 1, 1, 4, 3, 2, 'Deutsch für die Romandie, Arbeitsheft', '', '', 'Beginner', 15.90, 10, 'school German workbook', '', 15, 1, 0, 0),
('2950340016', 2, 1, 1, 2, 1, 4, 'Un Été à Montreux', '', '', '', 22.00, 3, 'music summer', '', 16, 1, 0, 0),
('2950340024', 2, 1, 1, 2, 4, 4, 'Traversée des Alpes à Vélo', '', '', '', 31.00, 2, 'cycling', '', 17, 2, 0, 1),
('2950340032', 2, 1, 2, 3, 8, 4, 'Affiches Suisses 1900-1950', '', '', '', 79.00, 1, 'posters design', 'Signed copy on display.', 18, 2, 1, 0),
('2950340040', 2, 1, 1, 2, 9, 4, 'Les Glaciers qui Reculent', '', '', '', 35.00, 2, 'glaciers climate', '', 19, 2, 0, 0),
('2950340059', 2, 1, 3, 2, 1, 4, 'Le Passeur du Doubs', '', '', '', 13.50, 5, 'river border', '', 7, 1, 0, 0),
('2950340067', 2, 1, 1, 2, 7, 4, 'Vingt Poèmes pour le Lac', '', '', '', 17.00, 2, 'poems lake', '', 8, 1, 0, 0),
('2950340075', 2, 1, 1, 2, 2, 4, 'Le Grand Livre des Cabanes', '', '', '8-12 years', 27.00, 3, 'huts mountain children', '', 20, 2, 0, 0),
('2950340083', 0, 1, 1, 2, 6, 4, 'Soupes d''Alpage', '', '', '', 24.50, 0, 'recipes soups', 'Out of stock, reorder from the publisher.', 6, 2, 0, 0);

INSERT INTO book_has_author (books_ISBN, authors_id, authortypes_id) VALUES
('2884120017', 1, 1),
('2884120025', 1, 1),
('2884120033', 2, 1),
('2884120041', 3, 1),
('288412005X', 4, 1),
('2884120068', 4, 1),
('2884120076', 5, 1),
('2884120084', 6, 1),
('2906150010', 2, 1),
('2906150029', 7, 1),
('2906150037', 8, 1),
('2906150045', 9, 1),
('2906150053', 10, 1),
('2906150061', 10, 1),
('3905220016', 11, 1),
('3905220024', 11, 1),
('3905220032', 12, 1),
('3905220040', 13, 1),
('3905220059', 13, 1),
('3905220067', 14, 1),
('3905220075', 15, 1),
('3905220083', 15, 1),
('2950340016', 16, 1),
('2950340024', 17, 1),
('2950340032', 18, 1),
('2950340040', 19, 1),
('2950340059', 7, 1),
('2950340067', 8, 1),
('2950340075', 20, 1),
('2950340083', 6, 1),
('2950340075', 21, 3),
('288412005X', 21, 3),
('3905220032', 22, 2);
