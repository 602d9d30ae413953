// Document models filled here and converted to PDF by LibreOffice run headless.
#include "U_ImprimeDocumento.h"

#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Math.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Sessao.h"
#include "Buttons.h"
#include "U_PacoteOdt.h"
#include "U_PesquisaGlobal5.h"
#include "U_Preview.h"
#include "U_RelatorioModelo.h"
#include "ToolEdit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHash>
#include <QScreen>
#include <QHBoxLayout>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

QPointer<TF_ImprimeDocumento> F_ImprimeDocumento;

namespace {

QString &programaOffice()
{
    static QString programa = QStringLiteral("soffice");
    return programa;
}

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");
const QString kAviso = QStringLiteral(".:: Aviso ::.");

void advertencia(const QString &texto) { MessageBox(texto, kAdvertencia, MB_OK | MB_ICONWARNING); }

QString escapaXml(const QString &s)
{
    QString r;
    r.reserve(s.size());
    for (const QChar c : s) {
        switch (c.unicode()) {
        case '&': r += QStringLiteral("&amp;"); break;
        case '<': r += QStringLiteral("&lt;"); break;
        case '>': r += QStringLiteral("&gt;"); break;
        case '"': r += QStringLiteral("&quot;"); break;
        default: r += c;
        }
    }
    return r;
}

// A file name of the model reduced to a plain base name: no folders, no "..", only safe characters.
QString nomeSeguro(const QString &nome)
{
    QString base = QFileInfo(QString(nome).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName();
    base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    base.replace(QStringLiteral(".."), QStringLiteral("_"));
    return base.isEmpty() ? QStringLiteral("documento") : base;
}

QVariant valorDe(const TParametrosDocumento &params, const QString &nome, bool *achou)
{
    for (const auto &p : params)
        if (p.first.compare(nome, Qt::CaseInsensitive) == 0) {
            *achou = true;
            return p.second;
        }
    *achou = false;
    return {};
}

// The model of that number when the current user may use it (a user of the model's document group).
const char *const kModeloPermitido =
    "SELECT M.ID_MODELO_DOCUMENTO, M.DESCRICAO, M.TIPO, M.NOME_ARQUIVO, M.MODELO\n"
    "  FROM ERP.MODELO_DOCUMENTO M\n"
    "  JOIN ERP.GRUPO_DOCUMENTO_PASTA GP ON GP.ID_GRUPO_DOCUMENTO_PASTA = M.ID_GRUPO_DOCUMENTO_PASTA\n"
    "  JOIN ERP.GRUPO_DOCUMENTO_USUARIO GU ON GU.ID_GRUPO_DOCUMENTO = GP.ID_GRUPO_DOCUMENTO\n"
    " WHERE M.ID_MODELO_DOCUMENTO = :ID AND trim(GU.USUARIO) = trim(upper(session_user))";

QStringList linhasDe(const QString &texto)
{
    QStringList r;
    for (const QString &l : texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts))
        if (!l.trimmed().isEmpty())
            r << l.trimmed();
    return r;
}

}  // namespace

void TF_ImprimeDocumento::DefineProgramaOffice(const QString &programa)
{
    programaOffice() = programa.isEmpty() ? QStringLiteral("soffice") : programa;
}

TF_ImprimeDocumento::TF_ImprimeDocumento(QObject *AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("F_ImprimeDocumento"));
    SetCaption(QStringLiteral("Impressão de Documentos"));
    resize(520, 145);
    auto *v = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new TLabel(this, QStringLiteral("Label1"), QStringLiteral("Documento:")));
    edtDocumento = new TEdit(this, QStringLiteral("edtDocumento"));
    linha->addWidget(edtDocumento);
    lblDocumento = new TLabel(this, QStringLiteral("lblDocumento"), QStringLiteral("<Nenhum>"));
    linha->addWidget(lblDocumento, 1);
    v->addLayout(linha);
    gbParametros = new TGroupBox(this, QStringLiteral("gbParametros"), QStringLiteral("Parâmetros"));
    new QGridLayout(gbParametros);
    gbParametros->setMinimumHeight(25);
    v->addWidget(gbParametros);
    auto *botoes = new QHBoxLayout;
    B_Visualiza = new TButton(this, QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"));
    B_Imprime = new TButton(this, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"));
    B_Sair = new TButton(this, QStringLiteral("B_Sair"), QStringLiteral("&Sair"));
    botoes->addStretch();
    for (TButton *b : {B_Visualiza, B_Imprime, B_Sair})
        botoes->addWidget(b);
    v->addLayout(botoes);
    B_Visualiza->OnClick = [this](TObject *s) { B_VisualizaClick(s); };
    B_Imprime->OnClick = [this](TObject *s) { B_VisualizaClick(s); };
    B_Sair->OnClick = [this](TObject *) { Close(); };
    edtDocumento->OnExit = [this](TObject *s) { edtDocumentoExit(s); };
    edtDocumento->OnChange = [this](TObject *) { NovoDocumento = edtDocumento->Text(); };
    PrintDialog1 = new TPrintDialog(this);
}

void TF_ImprimeDocumento::VisualizaDocumentoSemTela(qint64 ID, const TParametrosDocumento &Params, QObject *)
{
    semTela(ID, Params, false);
}

void TF_ImprimeDocumento::ImprimeDocumentoSemTela(qint64 ID, const TParametrosDocumento &Params, QObject *)
{
    semTela(ID, Params, true);
}

void TF_ImprimeDocumento::semTela(qint64 ID, const TParametrosDocumento &Params, bool imprimir)
{
    edtDocumento->SetText(QString::number(ID));
    edtDocumentoExit(edtDocumento);
    preencheCampos(Params);
    // The fields' values, and the caller's values of the parameters that have no field.
    TParametrosDocumento valores = valoresCampos();
    for (const auto &p : Params)
        if (!campoParametro(p.first))
            valores << p;
    executa(ID, valores, imprimir);
}

void TF_ImprimeDocumento::B_VisualizaClick(TObject *Sender)
{
    const QString texto = edtDocumento->Text().trimmed();
    if (texto.isEmpty()) {
        advertencia(QStringLiteral("Informe um modelo antes !!!"));
        return;
    }
    if (texto != AntigoDocumento)
        edtDocumentoExit(edtDocumento);
    executa(texto.toLongLong(), valoresCampos(), Sender == B_Imprime);
}

void TF_ImprimeDocumento::edtDocumentoExit(TObject *)
{
    NovoDocumento = edtDocumento->Text().trimmed();
    if (NovoDocumento != AntigoDocumento) {
        AntigoDocumento = NovoDocumento;
        removeParametros();
        lblDocumento->SetCaption(QStringLiteral("<Nenhum>"));
    }
    if (NovoDocumento.isEmpty() || !m_campos.isEmpty())
        return;
    TQuery modelo;
    modelo.SQL.SetText(QString::fromUtf8(kModeloPermitido));
    modelo.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(NovoDocumento.toLongLong());
    modelo.Open();
    if (modelo.IsEmpty()) {
        AntigoDocumento.clear();
        MessageDlg(QStringLiteral("Atenção! Documento não localizado. Por favor verifique."), mtWarning, {mbOK});
        Abort();
    }
    lblDocumento->SetCaption(modelo.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    criaParametros(NovoDocumento.toLongLong());
}

void TF_ImprimeDocumento::removeParametros()
{
    for (QWidget *w : std::as_const(m_campos))
        delete w;
    m_campos.clear();
    gbParametros->setMinimumHeight(25);
    resize(width(), 145);
}

void TF_ImprimeDocumento::criaParametros(qint64 id)
{
    TQuery parametros;
    parametros.SQL.SetText(QStringLiteral(
        "SELECT NOME, LABEL, TIPO, NVL(TAMANHO, 100) AS TAMANHO, ORDEM, VALOR_DEFAULT, NVL(PESQUISA_DESCRICAO, 0) AS PESQUISA\n"
        "  FROM ERP.MODELO_DOCUMENTO_PARAMETRO WHERE ID_MODELO_DOCUMENTO = :ID AND NVL(PARAMETRO_INTERNO, 0) = 0\n"
        " ORDER BY ORDEM"));
    parametros.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id);
    parametros.Open();
    auto *grade = static_cast<QGridLayout *>(gbParametros->layout());
    int linha = 0, altura = 25;
    for (; !parametros.Eof(); parametros.Next(), ++linha) {
        const QString nome = parametros.FieldByName(QStringLiteral("NOME"))->AsString();
        const QString tipo = parametros.FieldByName(QStringLiteral("TIPO"))->AsString().toUpper();
        const int largura = std::max(20, parametros.FieldByName(QStringLiteral("TAMANHO"))->AsInteger());
        auto *rotulo = new TLabel(gbParametros, QStringLiteral("lbl") + nome, parametros.FieldByName(QStringLiteral("LABEL"))->AsString());
        rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rotulo->setFixedWidth(100);
        QWidget *campo = nullptr;
        if (tipo == QLatin1String("DATA")) {
            auto *data = new TDateEdit(gbParametros, nome);
            data->SetDate(double(Trunc(DataHoraServidor())));
            campo = data;
        } else if (tipo == QLatin1String("LISTA DE VALORES")) {
            auto *lista = new TMemo(gbParametros, nome);
            lista->setFixedHeight(50);
            lista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            lista->setToolTip(QStringLiteral("Pressione Ctrl+ENTER para adicionar itens"));
            campo = lista;
        } else {
            auto *edit = new TEdit(gbParametros, nome);
            edit->SetText(parametros.FieldByName(QStringLiteral("VALOR_DEFAULT"))->AsString());
            campo = edit;
        }
        campo->setFixedWidth(largura);
        campo->setProperty("ordem", parametros.FieldByName(QStringLiteral("ORDEM"))->AsInteger());
        grade->addWidget(rotulo, linha, 0);
        grade->addWidget(campo, linha, 1, Qt::AlignLeft);
        m_campos << rotulo << campo;
        if (parametros.FieldByName(QStringLiteral("PESQUISA"))->AsInteger() == 1) {
            // The search button (F3 in the field) and, for an edit, the description it finds.
            auto *botao = new TSpeedButton(gbParametros, QStringLiteral("psq") + nome, QStringLiteral("..."));
            botao->SetFlat(true);
            grade->addWidget(botao, linha, 2);
            m_campos << botao;
            if (auto *edit = qobject_cast<TEdit *>(campo)) {
                edit->SetLookupButton(botao);
                auto *descricao = new TLabel(gbParametros, QStringLiteral("lblPsq") + nome, QString());
                QFont negrito = descricao->font();
                negrito.setBold(true);
                descricao->setFont(negrito);
                descricao->setStyleSheet(QStringLiteral("color: navy"));
                grade->addWidget(descricao, linha, 3);
                m_campos << descricao;
                botao->OnClick = [this, edit](TObject *) { btnPesquisaParametroClick(edit); };
                edit->OnExit = [this, edit](TObject *) { edtParametroExit(edit); };
            } else if (auto *lista = qobject_cast<TMemo *>(campo)) {
                lista->SetLookupButton(botao);
                botao->OnClick = [this, lista](TObject *) { btnPesquisaListaClick(lista); };
            }
        }
        altura += tipo == QLatin1String("LISTA DE VALORES") ? 50 : 25;
    }
    gbParametros->setMinimumHeight(altura);
    // The dialog grows with its fields while it fits on the screen.
    const int limite = screen() ? screen()->availableGeometry().height() - 70 : 698;
    resize(width(), std::min(limite, 145 + altura - 25));
}

QWidget *TF_ImprimeDocumento::campoParametro(const QString &nome) const
{
    for (QWidget *w : m_campos)
        if ((qobject_cast<TEdit *>(w) || qobject_cast<TDateEdit *>(w) || qobject_cast<TMemo *>(w))
            && w->objectName().compare(nome, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

QString TF_ImprimeDocumento::retornaSQLParametro(const QString &nome) const
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT Q.COMANDO_SQL FROM ERP.MODELO_DOCUMENTO_PARAMETRO P\n"
        "  JOIN ERP.MODELO_DOCUMENTO_QUERY Q ON Q.ID_MODELO_DOCUMENTO_QUERY = P.ID_MODELO_DOCUMENTO_QUERY\n"
        " WHERE P.ID_MODELO_DOCUMENTO = :ID AND upper(P.NOME) = upper(:NOME)"));
    q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(AntigoDocumento.toLongLong());
    q.ParamByName(QStringLiteral("NOME"))->SetAsString(nome);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields[0]->AsString();
}

// The lookup query's placeholders ":" + field name take the fields' current values (an edit's
// text, a list's first line, a date field's date), bound.
QList<QPair<QString, QVariant>> TF_ImprimeDocumento::valoresPesquisa(const QString &sql) const
{
    TQuery analise;
    analise.SQL.SetText(sql);
    TValoresParametros valores;
    for (QWidget *w : m_campos) {
        if (!analise.Params.FindParam(w->objectName()))
            continue;
        if (auto *edit = qobject_cast<TEdit *>(w))
            valores << qMakePair(w->objectName(), QVariant(edit->Text()));
        else if (auto *lista = qobject_cast<TMemo *>(w))
            valores << qMakePair(w->objectName(), QVariant(linhasDe(lista->Text()).value(0)));
        else if (auto *data = qobject_cast<TDateEdit *>(w))
            valores << qMakePair(w->objectName(), data->IsEmpty() ? QVariant(QString()) : QVariant(DateTimeToQDateTime(data->Date())));
    }
    return valores;
}

void TF_ImprimeDocumento::btnPesquisaParametroClick(TEdit *edit)
{
    const QString sql = retornaSQLParametro(edit->objectName());
    if (sql.isEmpty())
        return;
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, 1, 1, 2, pgWordSearch, {}, valoresPesquisa(sql));
    if (!escolhido.isNull() && escolhido.isValid()) {
        edit->SetText(escolhido.toString());
        edtParametroExit(edit);
    }
    edit->setFocus();
}

void TF_ImprimeDocumento::btnPesquisaListaClick(TMemo *lista)
{
    const QString sql = retornaSQLParametro(lista->objectName());
    if (sql.isEmpty())
        return;
    const TValoresParametros valores = valoresPesquisa(sql);
    // The lists' lines go to their key lists, for lookups that read them.
    for (QWidget *w : std::as_const(m_campos))
        if (auto *outra = qobject_cast<TMemo *>(w)) {
            const int chave = outra->property("ordem").toInt();
            LimpaClausulaIn(chave);
            for (const QString &linha : linhasDe(outra->Text()))
                InsereClausulaIn(chave, linha);
        }
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, {}, valores);
    if (!escolhido.isNull() && escolhido.isValid()) {
        QStringList linhas = linhasDe(lista->Text());
        linhas << escolhido.toString();
        lista->SetText(linhas.join(QLatin1Char('\n')));
    }
    lista->setFocus();
}

void TF_ImprimeDocumento::edtParametroExit(TEdit *edit)
{
    auto *descricao = gbParametros->findChild<TLabel *>(QStringLiteral("lblPsq") + edit->objectName());
    if (!descricao)
        return;
    const QString valor = edit->Text().trimmed();
    const QString sql = retornaSQLParametro(edit->objectName());
    if (valor.isEmpty() || sql.isEmpty()) {
        descricao->SetCaption(QString());
        return;
    }
    // The row whose first column, as text, is the typed value; its second column describes it.
    TQuery colunas;
    colunas.SQL.SetText(QStringLiteral("SELECT * FROM (\n") + sql + QStringLiteral("\n) PESQUISA LIMIT 0"));
    for (const auto &[nome, v] : valoresPesquisa(sql))
        colunas.ParamByName(nome)->SetAsString(v.toString());
    colunas.Open();
    if (colunas.FieldCount() < 2)
        return;
    QString primeira = colunas.Fields[0]->FieldName();
    primeira.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    TQuery busca;
    busca.SQL.SetText(QStringLiteral("SELECT * FROM (\n") + sql + QStringLiteral("\n) PESQUISA WHERE CAST(PESQUISA.\"")
                      + primeira.toLower() + QStringLiteral("\" AS text) = :VALOR_PESQUISA__ LIMIT 1"));
    for (const auto &[nome, v] : valoresPesquisa(sql))
        busca.ParamByName(nome)->SetAsString(v.toString());
    busca.ParamByName(QStringLiteral("VALOR_PESQUISA__"))->SetAsString(valor);
    busca.Open();
    descricao->SetCaption(busca.IsEmpty() ? QString() : busca.Fields[1]->AsString());
}

void TF_ImprimeDocumento::preencheCampos(const TParametrosDocumento &params)
{
    for (const auto &[nome, valor] : params) {
        QWidget *w = campoParametro(nome);
        if (auto *edit = qobject_cast<TEdit *>(w))
            edit->SetText(valor.toString());
        else if (auto *data = qobject_cast<TDateEdit *>(w))
            data->SetDate(valor.canConvert<QDateTime>() && valor.toDateTime().isValid() ? QDateTimeToDateTime(valor.toDateTime())
                                                                                         : 0);
        else if (auto *lista = qobject_cast<TMemo *>(w))
            lista->SetText(linhasDe(valor.toString()).join(QLatin1Char('\n')));
    }
}

TParametrosDocumento TF_ImprimeDocumento::valoresCampos() const
{
    TParametrosDocumento valores;
    for (QWidget *w : m_campos) {
        if (auto *edit = qobject_cast<TEdit *>(w))
            valores << qMakePair(w->objectName(), QVariant(edit->Text()));
        else if (auto *data = qobject_cast<TDateEdit *>(w))
            valores << qMakePair(w->objectName(), data->IsEmpty() ? QVariant() : QVariant(DateTimeToQDateTime(data->Date())));
        else if (auto *lista = qobject_cast<TMemo *>(w))
            valores << qMakePair(w->objectName(), QVariant(lista->Text()));
    }
    return valores;
}

void TF_ImprimeDocumento::executa(qint64 id, const TParametrosDocumento &params, bool imprimir)
{
    m_pdfs.clear();
    // Only a model of the user's document groups.
    TQuery modelo;
    modelo.SQL.SetText(QString::fromUtf8(kModeloPermitido));
    modelo.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id);
    try {
        modelo.Open();
    } catch (const Exception &) {
        advertencia(QStringLiteral("Problemas ao buscar o modelo. Verifique o cadastro de modelos!"));
        return;
    }
    if (modelo.IsEmpty()) {
        MessageDlg(QStringLiteral("Atenção! Documento não localizado. Por favor verifique."), mtWarning, {mbOK});
        Abort();
    }
    lblDocumento->SetCaption(modelo.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    if (modelo.FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("R")) {
        relatorio(id, modelo.FieldByName(QStringLiteral("DESCRICAO"))->AsString(), modelo.FieldByName(QStringLiteral("MODELO"))->AsBytes(),
                  params, imprimir);
        return;
    }
    if (QStandardPaths::findExecutable(programaOffice()).isEmpty() && !QFileInfo(programaOffice()).isExecutable()) {
        MessageBox(QStringLiteral("Não existe nenhum Software necessário para visualizar o documento!\r"
                                  "Verifique a instalação do Microsoft Office ou OpenOffice"),
                   kAdvertencia, MB_OK | MB_ICONERROR);
        return;
    }
    try {
        m_pdfs = geraDocumentos(id, modelo.FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString(),
                                modelo.FieldByName(QStringLiteral("MODELO"))->AsBytes(), params);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        advertencia(QStringLiteral("Não foi possível acessar o modelo do OpenOffice.\r\n"
                                   "Verifique se existe layout do modelo cadastrado ou se o mesmo não está sendo visualizado!\r\n")
                    + e.Message());
        return;
    }
    if (m_pdfs.isEmpty())
        return;
    if (imprimir && m_semDialogos) {
        for (const QString &pdf : std::as_const(m_pdfs))
            ImprimeArquivo(pdf);
        return;
    }
    if (imprimir) {
        if (!PrintDialog1->Execute())
            return;
        const int copias = PrintDialog1->Copies > 0 ? PrintDialog1->Copies : 1;
        for (const QString &pdf : std::as_const(m_pdfs))
            for (int c = 0; c < copias; ++c)
                ImprimeArquivo(pdf);
    } else {
        for (const QString &pdf : std::as_const(m_pdfs))
            AbreArquivo(pdf);
    }
    if (!m_semDialogos)
        MessageBox(QStringLiteral("Processo Concluído!"), kAviso, MB_OK | MB_ICONINFORMATION);
}

QStringList TF_ImprimeDocumento::geraDocumentos(qint64 id, const QString &nomeArquivo, const QByteArray &modelo,
                                               const TParametrosDocumento &params)
{
    const edoc::odt::TMembros membros = edoc::odt::LePacote(modelo);

    // Each row of the top-level data queries is one document; a model without them gives the
    // model unchanged.
    const QList<edoc::modelo::TPipeline> consultas = leConsultas(id, params, true);
    QList<QList<QPair<QString, QString>>> documentos;  // the marks' values of each document
    for (const auto &c : consultas)
        for (const QStringList &linha : c.linhas) {
            QList<QPair<QString, QString>> marcas;
            for (int i = 0; i < c.colunas.size(); ++i)
                marcas << qMakePair(QStringLiteral("<<") + c.colunas.at(i).toUpper() + QStringLiteral(">>"), linha.value(i));
            documentos << marcas;
        }
    if (consultas.isEmpty())
        documentos << QList<QPair<QString, QString>>();

    // The filled documents in a private folder of their own, converted there.
    QTemporaryDir pasta(DiretorioTemporario() + QStringLiteral("modelo-XXXXXX"));
    QTemporaryDir perfil(DiretorioTemporario() + QStringLiteral("office-XXXXXX"));
    if (!pasta.isValid() || !perfil.isValid())
        throw Exception(QStringLiteral("Não foi possível criar a pasta temporária dos documentos."));
    pasta.setAutoRemove(false);  // the opened PDFs stay for the viewer
    const QString base = nomeSeguro(nomeArquivo);
    QStringList odts;
    for (qsizetype n = 0; n < documentos.size(); ++n) {
        edoc::odt::TMembros preenchido = membros;
        for (auto &[nome, dados] : preenchido) {
            if (nome != QLatin1String("content.xml") && nome != QLatin1String("styles.xml"))
                continue;
            QString xml = QString::fromUtf8(dados);
            for (const auto &[marca, valor] : documentos.at(n))
                xml.replace(escapaXml(marca), escapaXml(valor));
            dados = xml.toUtf8();
        }
        const QString caminho = pasta.filePath(base + (n > 0 ? QString::number(n) : QString()) + QStringLiteral(".odt"));
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(edoc::odt::GravaPacote(preenchido)) < 0)
            throw Exception(QStringLiteral("Não foi possível gravar o documento %1.").arg(caminho));
        f.close();
        odts << caminho;
    }
    QProcess office;
    office.setProgram(programaOffice());
    office.setArguments(QStringList{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(perfil.path()).toString(),
                                    QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nologo"),
                                    QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                                    pasta.path()}
                        + odts);
    office.setProcessChannelMode(QProcess::MergedChannels);
    office.start();
    if (!office.waitForFinished(180000)) {
        office.kill();
        office.waitForFinished(5000);
        throw Exception(QStringLiteral("O OpenOffice não converteu o documento a tempo."));
    }
    QStringList pdfs;
    for (const QString &odt : std::as_const(odts)) {
        const QString pdf = QFileInfo(odt).absolutePath() + QLatin1Char('/') + QFileInfo(odt).completeBaseName()
                            + QStringLiteral(".pdf");
        if (!QFileInfo::exists(pdf))
            throw Exception(QStringLiteral("O OpenOffice não gerou o documento: %1")
                                .arg(QString::fromLocal8Bit(office.readAll()).trimmed()));
        pdfs << pdf;
        QFile::remove(odt);
    }
    return pdfs;
}

QList<edoc::modelo::TPipeline> TF_ImprimeDocumento::leConsultas(qint64 id, const TParametrosDocumento &params,
                                                                bool apenasPrincipais)
{
    // The model's parameters; list parameters go to their key lists before the queries run.
    TQuery parametros;
    parametros.SQL.SetText(QStringLiteral(
        "SELECT NOME, TIPO, ORDEM, VALOR_DEFAULT, NVL(PARAMETRO_INTERNO, 0) AS PARAMETRO_INTERNO\n"
        "  FROM ERP.MODELO_DOCUMENTO_PARAMETRO WHERE ID_MODELO_DOCUMENTO = :ID ORDER BY ORDEM"));
    parametros.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id);
    parametros.Open();
    for (; !parametros.Eof(); parametros.Next()) {
        if (parametros.FieldByName(QStringLiteral("TIPO"))->AsString().toUpper() != QLatin1String("LISTA DE VALORES"))
            continue;
        bool achou = false;
        const QVariant v = valorDe(params, parametros.FieldByName(QStringLiteral("NOME"))->AsString(), &achou);
        const int chave = parametros.FieldByName(QStringLiteral("ORDEM"))->AsInteger();
        LimpaClausulaIn(chave);
        for (const QString &linha : linhasDe(v.toString()))
            InsereClausulaIn(chave, linha);
    }

    // The data queries, the top-level ones first.
    TQuery consultas;
    consultas.SQL.SetText(QStringLiteral(
        "SELECT ID_MODELO_DOCUMENTO_QUERY, NOME, COMANDO_SQL, ID_QUERY_MASTER FROM ERP.MODELO_DOCUMENTO_QUERY\n"
        " WHERE ID_MODELO_DOCUMENTO = :ID AND NVL(PESQUISA, 0) = 0\n"
        " ORDER BY NVL(ID_QUERY_MASTER, 0), ID_MODELO_DOCUMENTO_QUERY"));
    consultas.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id);
    consultas.Open();

    QList<edoc::modelo::TPipeline> pipelines;
    QHash<qint64, int> porId;  // query id -> its pipeline
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    const bool propria = !db->InTransaction();
    if (propria) {
        db->StartTransaction();
        TQuery ro;
        ro.SQL.SetText(QStringLiteral("SET TRANSACTION READ ONLY"));
        ro.ExecSQL();
    }
    try {
        for (consultas.First(); !consultas.Eof(); consultas.Next()) {
            const qint64 mestre = consultas.FieldByName(QStringLiteral("ID_QUERY_MASTER"))->AsLargeInt();
            if (apenasPrincipais && mestre != 0)
                continue;
            TQuery q;
            q.SQL.SetText(consultas.FieldByName(QStringLiteral("COMANDO_SQL"))->AsString());
            for (parametros.First(); !parametros.Eof(); parametros.Next()) {
                const QString nome = parametros.FieldByName(QStringLiteral("NOME"))->AsString();
                TParam *p = q.Params.FindParam(nome);
                if (!p)
                    continue;
                bool achou = false;
                QVariant v = valorDe(params, nome, &achou);
                if (!achou && parametros.FieldByName(QStringLiteral("PARAMETRO_INTERNO"))->AsInteger() == 0)
                    v = parametros.FieldByName(QStringLiteral("VALOR_DEFAULT"))->AsString();
                // Only the exact spellings type the query parameter; a date of a field whose
                // parameter is not typed "Data" goes as its text.
                const QString tipo = parametros.FieldByName(QStringLiteral("TIPO"))->AsString();
                const bool data = v.metaType().id() == QMetaType::QDateTime;
                if (tipo == QLatin1String("Numérico"))
                    p->SetAsFloat(v.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
                else if (tipo == QLatin1String("Data") && data && v.toDateTime().isValid())
                    p->SetAsDateTime(QDateTimeToDateTime(v.toDateTime()));
                else if (data)
                    p->SetAsString(v.toDateTime().toString(QStringLiteral("dd/MM/yyyy")));
                else
                    p->SetAsString(v.toString());
            }
            // A detail query follows its master's current (first) row: its other parameters are
            // the master's columns of the same name.
            if (mestre != 0 && porId.contains(mestre)) {
                const edoc::modelo::TPipeline &m = pipelines.at(porId.value(mestre));
                for (int i = 0; i < m.colunas.size(); ++i)
                    if (TParam *p = q.Params.FindParam(m.colunas.at(i)); p && !m.linhas.isEmpty())
                        p->SetAsString(m.linhas.first().value(i));
            }
            q.Open();
            porId.insert(consultas.FieldByName(QStringLiteral("ID_MODELO_DOCUMENTO_QUERY"))->AsLargeInt(), int(pipelines.size()));
            pipelines << edoc::modelo::TPipeline::DeDataSet(consultas.FieldByName(QStringLiteral("NOME"))->AsString(), q);
        }
    } catch (...) {
        if (propria)
            db->Rollback();
        throw;
    }
    if (propria)
        db->Rollback();
    return pipelines;
}

void TF_ImprimeDocumento::relatorio(qint64 id, const QString &descricao, const QByteArray &modelo,
                                    const TParametrosDocumento &params, bool imprimir)
{
    std::unique_ptr<edoc::modelo::TRelatorioModelo> CurrentReport;
    try {
        CurrentReport = std::make_unique<edoc::modelo::TRelatorioModelo>(descricao, QString::fromUtf8(modelo),
                                                                         leConsultas(id, params, false));
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        MessageBox(QStringLiteral("Problemas ao buscar o modelo. Verifique o cadastro de modelos!\r\n") + e.Message(), kAdvertencia,
                   MB_OK | MB_ICONERROR);
        return;
    }
    if (imprimir) {
        if (m_semDialogos)
            erp::relatorio::ImprimeSemDialogo(*CurrentReport, QString());
        else
            erp::relatorio::ImprimeComDialogo(*CurrentReport);
        return;
    }
    auto *preview = CreateForm<TF_Preview>(Application);
    struct Libera {
        TF_Preview *p;
        ~Libera() { p->Free(); }
    } libera{preview};
    preview->Execute(CurrentReport.get());
}

void TF_ImprimeDocumento::ExecutaModeloSemDialogos(qint64 id, bool imprimir)
{
    const bool antes = std::exchange(m_semDialogos, true);
    struct Volta {
        bool &v;
        bool antes;
        ~Volta() { v = antes; }
    } volta{m_semDialogos, antes};
    executa(id, {}, imprimir);
}
