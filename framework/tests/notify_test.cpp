// The e-mail notification queue dialog as a user and the database see it: addresses pre-filled
// by the notification process, the address and template lookups, attachments, the checks before
// sending, the queue rows and files written (one notification all or nothing), the addresses
// learned; and the records queued directly.
#include "DBCtrls.h"
#include "DBGrids.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "TDataSet.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "TestDatabase.h"
#include "U_ERP_Arquivos.h"
#include "U_Notify.h"
#include "U_PesquisaGlobal2.h"
#include "UiTesting.h"

#include <QFile>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>

using namespace erp::test;

namespace {

// ---- rules without the database ------------------------------------------------------------------

TEST(EmailValido, AcceptsAPlainAddressAndRefusesEveryBrokenRule)
{
    struct Caso {
        const char *nome, *email;
        bool valido;
    } casos[] = {
        {"plain address", "joao@frigo.com.br", true},
        {"eight characters", "ab@cd.ef", true},
        {"seven characters", "a@cd.ef", false},
        {"two at signs", "joao@x@frigo.com", false},
        {"no dot", "joao@frigocom", false},
        {"dot before the at sign", "joao.@frigo.com", false},
        {"dot after the at sign", "joao@.frigo.com", false},
        {"begins with a dot", ".joao@frigo.com", false},
        {"ends with a dot", "joao@frigo.com.", false},
        {"begins with the at sign", "@joaofrigo.com", false},
        {"cedilla", "conceição@frigo.com", false},
        {"accented vowel", "josé@frigo.com", false},
        {"plus sign", "joao+1@frigo.com", false},
        {"semicolon", "joao;x@frigo.com", false},
        {"degree-like ordinal", "joaoº@frigo.com", false},
    };
    // The literals hold accented letters as UTF-8 bytes, so they are decoded explicitly; otherwise
    // the cedilla and accent cases could test other characters.
    for (const Caso &c : casos)
        EXPECT_EQ(EmailValido(QString::fromUtf8(c.email)), c.valido) << c.nome;
}

TEST(SubstituiVariavelMensagem, ReplacesEveryPlaceholderIgnoringCaseTagByTag)
{
    // <NOME> is added twice on purpose: the first value wins, so "repetido" must not turn up in
    // the text. <nome> and <Nome> both match the tag <NOME>.
    TEntidade entidade;
    entidade.adicionarTag("<NOME>", "Açougue São José");
    entidade.adicionarTag("<TITULO>", "1234/1");
    entidade.adicionarTag("<NOME>", "repetido");
    EXPECT_EQ(TF_Notify::SubstituiVariavelMensagem(entidade.ListaTags.get(),
                                                   "Prezado <nome>, o título <TITULO> de <Nome> vence hoje."),
              "Prezado Açougue São José, o título 1234/1 de Açougue São José vence hoje.");
    // Without a tag list the text comes back unchanged, placeholders included.
    EXPECT_EQ(TF_Notify::SubstituiVariavelMensagem(nullptr, "<NOME>"), "<NOME>");
}

// ---- the dialog on the database -----------------------------------------------------------------

class Notificacao : public UiTest {
protected:
    void SetUp() override
    {
        // The dialog works through the TDatabase named Data_Base, which is attached to the test
        // connection here. Linhas() reads through that same connection.
        conexao = TestDatabase::instance().open(QStringLiteral("notify"));
        database = std::make_unique<TDatabase>(QStringLiteral("Data_Base"));
        database->Attach(conexao);
        // Attachments are emptied before notifications and addresses before partners, so no row is
        // left pointing at a deleted one. Each test then starts from just the rows inserted below.
        for (const char *t : {"erp.notificacao_anexo", "erp.notificacao", "erp_ven.entidade_email", "erp_ven.entidade",
                              "erp.processo_notificacao", "erp.auto_texto", "erp_rh.funcionario"})
            sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Each process carries its default sender address, the one the sender list must offer
        // first.
        sql("INSERT INTO erp.processo_notificacao VALUES (1, 'Cobrança', 'cobranca@frigodemo.com.br'),"
            " (2, 'Compras', 'compras@frigodemo.com.br'), (7, 'Outros', 'erp@frigodemo.com.br')");
        // Partner 17 has no address at all, for the empty cells and the missing-address check.
        // Partner 30 stands for the logged-in user and is not a recipient in these tests.
        sql("INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome) VALUES"
            " (15, 501, 'Açougue São José'), (16, 502, 'Mercado Ômega'), (17, 503, 'Sem Endereço Ltda'), (30, 900, 'Funcionária')");
        // The type decides who is pre-filled: process 1 takes FI, process 2 takes CP. Partner 15
        // has two FI rows with a CO row between them and no CP row, so joining, skipping and
        // finding nothing can all be seen on one partner.
        sql("INSERT INTO erp_ven.entidade_email VALUES (1, 15, 'FI', 'financeiro@acougue.com.br'),"
            " (2, 15, 'CO', 'vendas@acougue.com.br'), (3, 15, 'FI', 'contas@acougue.com.br'),"
            " (4, 16, 'FI', 'fin@omega.com.br'), (5, 16, 'CP', 'compras@omega.com.br'), (6, 30, 'PE', 'ana@frigodemo.com.br')");
        sql("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, id_entidade)"
            " VALUES (1, 'Ana', upper(current_user), 30)");
        // The next number drawn is 101, so addresses learned by the dialog can be told from the
        // six above by an id greater than 100.
        sql("SELECT setval('erp_ven.sq_entidade_email', 100)");
        ASSERT_TRUE(pasta.isValid());
    }
    void TearDown() override
    {
        // The list handed to the dialog is created as not owning its objects, so the entities made
        // by Entidade() are deleted here.
        for (TEntidade *e : entidades)
            delete e;
        UiTest::TearDown();
        // The database goes last, so anything the base class still closes in its own TearDown
        // finds it in place.
        database.reset();
    }

    static QVariant sql(const QString &s) { return TestDatabase::instance().exec(s); }
    // Turns each row into one string with its columns joined by " | ", so a whole result can be
    // compared in one expectation. NULL and an empty text both become an empty piece. A failing
    // statement is reported as a test failure and gives an empty list instead of stopping the
    // test.
    QStringList Linhas(const QString &s)
    {
        QStringList linhas;
        QSqlQuery q(conexao);
        if (!q.exec(s)) {
            ADD_FAILURE() << s.toStdString() << ": " << q.lastError().databaseText().toStdString();
            return linhas;
        }
        while (q.next()) {
            QStringList colunas;
            for (int i = 0; i < q.record().count(); ++i)
                colunas << q.value(i).toString();
            linhas << colunas.join(" | ");
        }
        return linhas;
    }
    // Writes a file into the temporary folder and returns its full path. QFile closes when the
    // function returns, so the content is on disk before the caller uses the path. The subfolder
    // makes room for names that differ only in case, which some file systems would treat as one
    // file.
    QString Arquivo(const QString &nome, const QByteArray &conteudo, const QString &subpasta = {})
    {
        QDir(pasta.path()).mkpath(subpasta.isEmpty() ? "." : subpasta);
        const QString caminho = pasta.filePath(subpasta.isEmpty() ? nome : subpasta + "/" + nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }
    // The fixture keeps ownership: the pointer is remembered in entidades and deleted in TearDown,
    // so callers must not delete it.
    TEntidade *Entidade(qint64 id)
    {
        auto *e = new TEntidade;
        e->idEntidade = id;
        entidades.append(e);
        return e;
    }
    // The dialog for `ids`, as the title screen opens it.
    TF_Notify *Abre(double processo, const QList<qint64> &ids, bool anexos = true)
    {
        // The false leaves the entities out of the list's ownership; TearDown deletes them, and an
        // owning list would delete them a second time.
        lista = std::make_unique<TListaObjetos<TEntidade>>(false);
        for (qint64 id : ids)
            lista->AddObject(QString::number(id), Entidade(id));
        auto *f = CreateForm<TF_Notify>(Application);
        // The dialog is filled before it is shown, so what the tests see first is already the
        // pre-filled grid.
        f->gerenciarNotificacoes(processo, "ERP_FIN.TITULO_RECEBER", lista.get(), 1, anexos);
        showAndActivate(f);
        return f;
    }
    static QStringList Grade(TF_Notify *f)
    {
        QStringList linhas;
        TDataSet *d = f->cdsDestinatarios;
        for (int i = 0; i < d->RecordCount(); ++i) {
            QStringList c;
            for (const char *campo : {"SELECIONADO", "CODIGO_CLIENTE", "RAZAO_SOCIAL", "EMAIL", "ID_ENTIDADE"})
                c << d->ValueAt(i, d->FieldByName(campo)).toString();
            linhas << c.join(" | ");
        }
        return linhas;
    }

    QSqlDatabase conexao;
    std::unique_ptr<TDatabase> database;
    QTemporaryDir pasta;
    QList<TEntidade *> entidades;
    std::unique_ptr<TListaObjetos<TEntidade>> lista;
};

TEST_F(Notificacao, AddressesArePrefilledByTheProcessType)
{
    // Several addresses of the wanted type are joined by ";" in one cell. With process 1, partner
    // 15 gets its two FI addresses and skips the CO one; with process 2 the cell stays empty, as
    // it has no CP address. Rows start checked even when they have no address.
    struct Caso {
        const char *nome;
        double processo;
        QStringList grade;
    } casos[] = {
        {"process 1: finance addresses", 1,
         {"1 | 501 | Açougue São José | financeiro@acougue.com.br;contas@acougue.com.br | 15",
          "1 | 502 | Mercado Ômega | fin@omega.com.br | 16", "1 | 503 | Sem Endereço Ltda |  | 17"}},
        {"process 2: purchasing addresses", 2,
         {"1 | 501 | Açougue São José |  | 15", "1 | 502 | Mercado Ômega | compras@omega.com.br | 16",
          "1 | 503 | Sem Endereço Ltda |  | 17"}},
        {"another process: none", 7,
         {"1 | 501 | Açougue São José |  | 15", "1 | 502 | Mercado Ômega |  | 16", "1 | 503 | Sem Endereço Ltda |  | 17"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TF_Notify *f = Abre(c.processo, {15, 16, 17});
        EXPECT_EQ(Grade(f), c.grade);
        EXPECT_EQ(f->Caption(), "Notificação");
        f->Free();
    }
}

TEST_F(Notificacao, TheSenderListStartsWithTheProcessDefaultThenTheUsersAddresses)
{
    TF_Notify *f = Abre(1, {15});
    EXPECT_EQ(f->cmbRemetente->KeyValue().toString(), "cobranca@frigodemo.com.br");
    // Exactly two entries: the default of process 1, which is preselected, and the address of
    // partner 30, reached through the employee row of the current user.
    EXPECT_EQ(f->cmbRemetente->count(), 2);
    EXPECT_EQ(f->cmbRemetente->itemText(1), "ana@frigodemo.com.br");
    // isVisibleTo asks whether the panel would show along with its form, so the answer depends on
    // the panel's own setting and not on the state of the window. The last argument of Abre turns
    // the attachments off.
    EXPECT_TRUE(f->pnlAnexo->isVisibleTo(f));
    TF_Notify *semAnexos = Abre(1, {15}, false);
    EXPECT_FALSE(semAnexos->pnlAnexo->isVisibleTo(semAnexos));
}

TEST_F(Notificacao, TheAddressLookupOffersTheOtherTypesAndAppendsTheChoice)
{
    // The lookup leaves out the types already pre-filled. Process 1 has taken the FI addresses, so
    // only the CO one is offered and is appended after a ";". Process 7 pre-filled nothing, so all
    // three are offered, and the first one chosen goes into the empty cell without a leading ";".
    struct Caso {
        const char *nome;
        double processo;
        QStringList oferecidos;
        QString email;
    } casos[] = {
        {"process 1", 1, {"vendas@acougue.com.br | Comercial"}, "financeiro@acougue.com.br;contas@acougue.com.br;vendas@acougue.com.br"},
        {"another process", 7,
         {"financeiro@acougue.com.br | Financeiro", "vendas@acougue.com.br | Comercial", "contas@acougue.com.br | Financeiro"},
         "financeiro@acougue.com.br"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TF_Notify *f = Abre(c.processo, {15});
        dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &p) {
            QStringList oferecidos;
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                oferecidos << p.Query->Fields[0]->AsString() + " | " + p.Query->Fields[1]->AsString();
            EXPECT_EQ(oferecidos, c.oferecidos);
            // The loop above left the cursor past the last row, and OK takes the current row, so
            // the first one is made current again.
            p.Query->First();
            click("B_OK");
        });
        click("btnEmailDestinatario", f);
        EXPECT_EQ(f->cdsDestinatarios->FieldByName("EMAIL")->AsString(), c.email);
        // The chosen address has been posted: the lookup leaves no half-finished edit on the
        // recipient row.
        EXPECT_EQ(f->cdsDestinatarios->State(), dsBrowse);

        dialogs.expectModal<TF_PesquisaGlobal2>(mrCancel);
        click("btnEmailDestinatario", f);
        EXPECT_EQ(f->cdsDestinatarios->FieldByName("EMAIL")->AsString(), c.email) << "cancel changes nothing";
        f->Free();
    }
}

TEST_F(Notificacao, ATemplateGivesTheSubjectAndAddsItsMessage)
{
    // The second template belongs to process 2 and must not be offered when the dialog is opened
    // for process 1.
    sql("INSERT INTO erp.auto_texto VALUES (1, 1, 'Boleto em aberto', 'Segue o boleto do título.'),"
        " (2, 2, 'Pedido de compra', 'Outro processo.')");
    TF_Notify *f = Abre(1, {15});
    // Text typed before the lookup has to survive: the template's message goes on a new line below
    // it, while its title fills the subject.
    f->meMensagens->SetText("Bom dia.");
    dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &p) {
        EXPECT_EQ(p.Query->RecordCount(), 1) << "the templates of the process only";
        click("B_OK");
    });
    click("btnLocalizarAssunto", f);
    EXPECT_EQ(f->edtAssunto->Text(), "Boleto em aberto");
    EXPECT_EQ(f->meMensagens->Text(), "Bom dia.\nSegue o boleto do título.");
}

TEST_F(Notificacao, AttachmentsAreListedOnceByNameAndOpenOnDoubleClick)
{
    // Stands in for the program that opens documents and notes each path it is given, so nothing
    // is launched during the test. Open records the path and reports success through the comma
    // operator.
    struct Abridor : erp::DocumentLauncher {
        QStringList abertos;
        bool Open(const QString &p) override { return abertos << p, true; }
        bool Print(const QString &) override { return false; }
    } abridor;
    // The launcher is shared by the whole process and abridor lives only in this test, so the
    // previous one is put back at the end; otherwise later callers would reach a destroyed object.
    erp::DocumentLauncher *anterior = erp::SetDocumentLauncher(&abridor);

    TF_Notify *f = Abre(1, {15});
    const QString primeiro = Arquivo("boleto.pdf", QByteArray(1025, 'x'));
    dialogs.expectFileDialog(primeiro);
    click("btnAnexarArquivo", f);
    // The second file has the same name in capitals, another folder and other content. It is still
    // a duplicate, because attachments are compared by file name without regard to case.
    dialogs.expectFileDialog(Arquivo("BOLETO.PDF", "outro", "outra"));
    // The warning repeats the name as just chosen, in capitals, and the list must keep its first
    // entry.
    dialogs.expectMessage("ATENÇÃO: O Arquivo \" BOLETO.PDF\" já foi anexado. Por favor verifique.").withType(mtWarning);
    click("btnAnexarArquivo", f);
    ASSERT_EQ(f->lvAnexos->topLevelItemCount(), 1);
    EXPECT_EQ(f->lvAnexos->topLevelItem(0)->text(0), "boleto.pdf");
    EXPECT_EQ(f->lvAnexos->topLevelItem(0)->text(1), "1 Kb");

    f->lvAnexos->setCurrentItem(f->lvAnexos->topLevelItem(0));
    // The list shows only the file name, yet opening must use the full path stored with the
    // attachment.
    emit f->lvAnexos->itemDoubleClicked(f->lvAnexos->topLevelItem(0), 0);
    EXPECT_EQ(abridor.abertos, QStringList{primeiro});

    click("btnRemoverAnexo", f);
    EXPECT_EQ(f->lvAnexos->topLevelItemCount(), 0);
    // The visible list and listaAnexos describe the same attachments, so removing an entry has to
    // take it from both.
    EXPECT_EQ(f->listaAnexos->Count(), 0);
    click("btnRemoverAnexo", f);  // nothing selected: nothing happens
    erp::SetDocumentLauncher(anterior);
}

TEST_F(Notificacao, FileSizesShowInTheLargestUnitTheyExceed)
{
    QFile gigas(pasta.filePath("grande.bin"));
    ASSERT_TRUE(gigas.open(QIODevice::WriteOnly));
    // The LL suffix matters: 3 * 1073741824 is 3221225472, more than a 32-bit int can hold.
    ASSERT_TRUE(gigas.resize(3LL * 1073741824));  // sparse
    gigas.close();
    // A larger unit is used only once the size exceeds it, not when it equals it: 1024 bytes stay
    // bytes and 1048576 bytes are "1024 Kb". 1025 / 1024 is shown rounded as "1 Kb", and 1572864 /
    // 1048576 as "1,5 Mb" with a decimal comma. A missing file gives -1 instead of an error.
    struct Caso {
        const char *nome;
        QString caminho;
        QString texto;
    } casos[] = {
        {"exactly 1024 bytes", Arquivo("a", QByteArray(1024, 'x')), "1024 bytes"},
        {"1025 bytes", Arquivo("b", QByteArray(1025, 'x')), "1 Kb"},
        {"exactly 1 MiB", Arquivo("c", QByteArray(1048576, 'x')), "1024 Kb"},
        {"1.5 MiB", Arquivo("d", QByteArray(1572864, 'x')), "1,5 Mb"},
        {"3 GiB", gigas.fileName(), "3 Gb"},
        {"missing file", pasta.filePath("nao-existe"), "-1 bytes"},
    };
    TF_Notify *f = Abre(1, {15});
    for (const Caso &c : casos)
        EXPECT_EQ(f->getTamanhoArquivoFormatado(c.caminho), c.texto) << c.nome;
}

TEST_F(Notificacao, SelectionButtonsCheckUncheckAndInvertEveryRow)
{
    TF_Notify *f = Abre(1, {15, 16, 17});
    // Collects the check marks in row order by index, so looking at them does not disturb the row
    // being edited.
    auto selecao = [&] {
        QList<int> s;
        for (int i = 0; i < f->cdsDestinatarios->RecordCount(); ++i)
            s << f->cdsDestinatarios->ValueAt(i, f->cdsDestinatarios->FieldByName("SELECIONADO")).toInt();
        return s;
    };
    click("b_DesmarcarTodos", f);
    EXPECT_EQ(selecao(), QList<int>({0, 0, 0}));
    EXPECT_FALSE(f->existeDestinatarioSelecionado());
    f->cdsDestinatarios->Last();
    // The edit is deliberately left unposted. The marks are then 0, 0, 1, and inverting must give
    // 1, 1, 0, so the pending change counts as part of the selection.
    f->cdsDestinatarios->Edit();
    f->cdsDestinatarios->FieldByName("SELECIONADO")->SetAsInteger(1);
    click("b_InverterSelecao", f);
    EXPECT_EQ(selecao(), QList<int>({1, 1, 0}));
    click("b_SelecionarTodos", f);
    EXPECT_EQ(selecao(), QList<int>({1, 1, 1}));
}

TEST_F(Notificacao, SendingQueuesOneEmailPerRecipientWithItsFilesAndLearnsNewAddresses)
{
    TF_Notify *f = Abre(1, {15, 16, 17});
    TEntidade *acougue = lista->Objects(0);
    // The tag is given an empty value here, yet the queued message contains the names of this
    // recipient's files: the list is filled in while sending.
    acougue->adicionarTag("<LISTA_ANEXO>", "");
    acougue->adicionarTag("<NOME>", "Açougue São José");
    TAnexo boleto;
    boleto.nomeArquivo = "boleto.pdf";
    boleto.caminhoArquivo = Arquivo("boleto.pdf", "%PDF boleto");
    // With entity 0 the file goes to every recipient that is sent to; with 15, as for the letter
    // below, only to partner 15. That gives two files for 15 and one for 16.
    ASSERT_TRUE(f->adicionarAnexo(&boleto, 0));
    TAnexo carta;
    carta.nomeArquivo = "carta.pdf";
    carta.caminhoArquivo = Arquivo("carta.pdf", "%PDF carta");
    ASSERT_TRUE(f->adicionarAnexo(&carta, 15));

    f->edtAssunto->SetText("Títulos de <nome>");
    f->meMensagens->SetText("Prezado <NOME>,\nseguem: <lista_anexo>");
    // Mercado Ômega gets a new address typed in mixed case and its known one in capitals; the
    // third row is left out.
    f->cdsDestinatarios->RecNo();
    // Record numbers count from 1, so 2 is Mercado Ômega and 3 is the partner without an address.
    f->cdsDestinatarios->SetRecNo(2);
    f->cdsDestinatarios->Edit();
    // The first address is already registered in lower case and must not be learned again because
    // of its capitals. The second is new. The queue keeps both exactly as typed.
    f->cdsDestinatarios->FieldByName("EMAIL")->SetAsString("FIN@omega.com.br; Novo.Contato@Omega.com.br");
    f->cdsDestinatarios->Post();
    f->cdsDestinatarios->SetRecNo(3);
    f->cdsDestinatarios->Edit();
    // Unchecking this row also keeps its empty address out of the checks; a checked recipient
    // without an address would stop the sending.
    f->cdsDestinatarios->FieldByName("SELECIONADO")->SetAsInteger(0);
    f->cdsDestinatarios->Post();

    // The two messages are expected in this order: the question first, then the success notice
    // once everything is queued.
    dialogs.expectMessage("Deseja Enviar as Notificações?", mrYes).withType(mtConfirmation);
    dialogs.expectMessage("Notificações Geradas com Sucesso!");
    click("btnEnviar", f);
    EXPECT_FALSE(f->isVisible()) << "the dialog closes after sending";

    // The user is compared inside SQL because the role running the tests varies. Replacing chr(13)
    // makes the carriage return visible, showing that line breaks are stored as CR LF. Partner 15
    // has its placeholders filled in, while partner 16 has no tags and keeps <nome> and <NOME> as
    // typed.
    EXPECT_EQ(Linhas("SELECT id_processo_notificacao, usuario_criacao = upper(current_user), tipo, remetente, destinatario,"
                     " assunto, replace(mensagem, chr(13), '\\r'), enviado, tabela, chave, codigo_empresa"
                     " FROM erp.notificacao ORDER BY id_notificacao"),
              QStringList({"1 | true | E | cobranca@frigodemo.com.br | financeiro@acougue.com.br;contas@acougue.com.br | "
                           "Títulos de Açougue São José | Prezado Açougue São José,\\r\nseguem: boleto.pdf; carta.pdf | 0 | "
                           "ERP_FIN.TITULO_RECEBER | 15 | 1",
                           "1 | true | E | cobranca@frigodemo.com.br | FIN@omega.com.br; Novo.Contato@Omega.com.br | "
                           "Títulos de <nome> | Prezado <NOME>,\\r\nseguem: <lista_anexo> | 0 | ERP_FIN.TITULO_RECEBER | 16 | 1"}));
    // The stored bytes are decoded back to text, so the expectation covers the content of each
    // file and not just its name.
    EXPECT_EQ(Linhas("SELECT n.chave, a.nome_arquivo, convert_from(a.anexo, 'UTF8') FROM erp.notificacao_anexo a"
                     " JOIN erp.notificacao n ON n.id_notificacao = a.id_notificacao ORDER BY a.id_notificacao_anexo"),
              QStringList({"15 | boleto.pdf | %PDF boleto", "15 | carta.pdf | %PDF carta", "16 | boleto.pdf | %PDF boleto"}));
    // The time depends on the moment of the run, so it is checked against the server's clock
    // within a minute.
    EXPECT_EQ(sql("SELECT count(*) FROM erp.notificacao WHERE data_criacao > localtimestamp - interval '1 minute'").toInt(), 2);
    // Only the new address was added, in lower case and with type FI, the type process 1 works
    // with.
    EXPECT_EQ(Linhas("SELECT id_entidade, tipo_mail, email FROM erp_ven.entidade_email WHERE id_entidade_email > 100"),
              QStringList{"16 | FI | novo.contato@omega.com.br"});
}

TEST_F(Notificacao, WithoutACheckedRecipientNothingIsSentAndTheDialogStays)
{
    TF_Notify *f = Abre(1, {15});
    click("b_DesmarcarTodos", f);
    // The confirmation comes before the check of the selection: answering yes leads to the
    // warning, answering no further down ends the attempt without one.
    dialogs.expectMessage("Deseja Enviar as Notificações?", mrYes);
    dialogs.expectMessage("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique.").withType(mtWarning);
    click("btnEnviar", f);
    EXPECT_TRUE(f->isVisible());
    dialogs.expectMessage("Deseja Enviar as Notificações?", mrNo);
    click("btnEnviar", f);
    EXPECT_EQ(sql("SELECT count(*) FROM erp.notificacao").toInt(), 0);
}

TEST_F(Notificacao, AFailedCheckWarnsForTheFirstRecipientAndKeepsTheDialogOpen)
{
    // An address of "-" leaves the grid as pre-filled, so partner 17 is the one lacking an
    // address. In the first two cases partner 15 has an empty address too, yet the warning is
    // about the message or the subject, so those are checked before the addresses. Two blanks
    // count as no message.
    struct Caso {
        const char *nome;
        QString assunto, mensagem, email;
        QString aviso;
    } casos[] = {
        {"no message", "Assunto", "  ", "", "É Necessário Informar uma Mensagem para a Entidade: 15 - Açougue São José!"},
        {"no subject", "", "Mensagem", "", "É Necessário Informar o Assunto para a Entidade: 15 - Açougue São José!"},
        {"recipient without address", "Assunto", "Mensagem", "-",
         "É Necessário informar o Email para a Entidade: 17 - Sem Endereço Ltda!"},
        {"a ';' at the end", "Assunto", "Mensagem", "financeiro@acougue.com.br;",
         "Email Inválido para a Entidade: 15 - Açougue São José!"},
        {"an invalid address after a valid one", "Assunto", "Mensagem", "financeiro@acougue.com.br;josé@acougue.com",
         "Email Inválido para a Entidade: 15 - Açougue São José!"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TF_Notify *f = Abre(1, {15, 17});
        f->edtAssunto->SetText(c.assunto);
        f->meMensagens->SetText(c.mensagem);
        if (c.email != "-") {
            f->cdsDestinatarios->First();
            f->cdsDestinatarios->Edit();
            f->cdsDestinatarios->FieldByName("EMAIL")->SetAsString(c.email);
            f->cdsDestinatarios->Post();
            f->cdsDestinatarios->Last();
            f->cdsDestinatarios->Edit();
            // Partner 17 gets a valid address, so only the value under test in the first row can
            // cause the warning.
            f->cdsDestinatarios->FieldByName("EMAIL")->SetAsString("outro@semendereco.com.br");
            f->cdsDestinatarios->Post();
        }
        dialogs.expectMessage("Deseja Enviar as Notificações?", mrYes);
        // A ";" at the end leaves an empty last piece, which is as invalid as a broken address
        // after a good one; one bad piece refuses the whole cell.
        dialogs.expectMessage(c.aviso).withType(mtWarning);
        click("btnEnviar", f);
        EXPECT_TRUE(f->isVisible()) << "the typed message is kept";
        EXPECT_EQ(f->edtAssunto->Text(), c.assunto);
        EXPECT_EQ(sql("SELECT count(*) FROM erp.notificacao").toInt(), 0);
        // Six is the number of addresses inserted by SetUp. The new address typed for partner 17
        // must not be learned when the sending is refused.
        EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.entidade_email").toInt(), 6) << "nothing learned";
        f->Free();
    }
}

// Skips the visible dialog: the records are built by hand and handed to notificar(), which fills
// in placeholders and stores files by itself.
class Enfileiramento : public Notificacao {
protected:
    // A record as the boleto screen builds it.
    static TNotificacoes *Registro(qint64 entidade, const QList<QPair<QString, QString>> &anexos)
    {
        auto *n = new TNotificacoes;
        n->chave = entidade;
        n->tabela = "ERP_FIN.TITULO_RECEBER";
        n->remetente = "cobranca@frigodemo.com.br";
        n->destinatario = "financeiro@acougue.com.br";
        n->assunto = "Boleto <TITULO>";
        n->mensagem = "Segue o boleto <titulo>.";
        n->nome = "Açougue São José";
        n->codigoEmpresa = 1;
        n->idProcesso = 1;
        // The entity id is both the record's key and part of its tag, so entity 15 yields "15/1"
        // and its queued subject must read "Boleto 15/1".
        n->Entidade->idEntidade = entidade;
        n->Entidade->adicionarTag("<TITULO>", QString("%1/1").arg(entidade));
        // Each pair is the name to store and the path to read. They are independent, so a record
        // can announce one name and point at a file that does not exist.
        for (const auto &[nome, caminho] : anexos) {
            auto *a = new TAnexo;
            a->nomeArquivo = nome;
            a->caminhoArquivo = caminho;
            n->ListaAnexos.AddObject(nome, a);
        }
        return n;
    }
};

TEST_F(Enfileiramento, ANotificationIsWrittenWithItsFileOrNotAtAll)
{
    auto *f = CreateForm<TF_Notify>(Application);
    TListaObjetos<TNotificacoes> registros;
    registros.AddObject("15", Registro(15, {{"boleto15.pdf", Arquivo("boleto15.pdf", "%PDF 15")}}));
    // sumiu.pdf is never created, so reading the attachment of this record fails after the first
    // record has gone through.
    registros.AddObject("16", Registro(16, {{"boleto16.pdf", pasta.filePath("sumiu.pdf")}}));
    // Only the fixed beginning of the message is given; what follows depends on the error met.
    dialogs.expectMessage("Erro ao gerar Anexo Notificação. Erro: ").withType(mtError);
    EXPECT_FALSE(f->notificar(&registros)) << "one of them failed";
    // The unit is the single notification and not the batch: 15 stays although 16 failed. The LEFT
    // JOIN matters, since a notification 16 written without its file would still show up as a row
    // here.
    EXPECT_EQ(Linhas("SELECT n.chave, n.assunto, n.mensagem, a.nome_arquivo FROM erp.notificacao n"
                     " LEFT JOIN erp.notificacao_anexo a ON a.id_notificacao = n.id_notificacao"),
              QStringList{"15 | Boleto 15/1 | Segue o boleto 15/1. | boleto15.pdf"})
        << "the notification whose file is missing is not written at all";

    // The failure now comes first and a record without attachments succeeds after it. The result
    // has to combine all records, not report the last one.
    TListaObjetos<TNotificacoes> ultima;
    ultima.AddObject("16", Registro(16, {{"sumiu.pdf", pasta.filePath("sumiu.pdf")}}));
    ultima.AddObject("17", Registro(17, {}));
    dialogs.expectMessage("Erro ao gerar Anexo Notificação. Erro: ");
    EXPECT_FALSE(f->notificar(&ultima)) << "the last one succeeding does not hide an earlier failure";

    // The same form is used again after two failed batches: an earlier failure must not stick to
    // the next result.
    TListaObjetos<TNotificacoes> boa;
    boa.AddObject("18", Registro(18, {{"b18.pdf", Arquivo("b18.pdf", "18")}}));
    EXPECT_TRUE(f->notificar(&boa));
    f->Free();
}

TEST_F(Enfileiramento, TheRowsBelongToTheCallersTransaction)
{
    auto *f = CreateForm<TF_Notify>(Application);
    TListaObjetos<TNotificacoes> registros;
    registros.AddObject("15", Registro(15, {{"b.pdf", Arquivo("b.pdf", "b")}}));
    // The caller opens the transaction, so notificar() may not commit on its own; if it did, the
    // rollback would leave rows in one of the two tables.
    database->StartTransaction();
    EXPECT_TRUE(f->notificar(&registros));
    database->Rollback();
    EXPECT_EQ(sql("SELECT count(*) FROM erp.notificacao").toInt(), 0);
    EXPECT_EQ(sql("SELECT count(*) FROM erp.notificacao_anexo").toInt(), 0);
    f->Free();
}

}  // namespace
